/*
 * Serves the samples of a WAV file through QIODevice, decoding them as they are asked for.
 * openFile checks the file, sets the format and opens the device; readData then runs until a short
 * read sets m_atEnd, which rewind clears.
 */
#include "platform/wavesource.h"

#include "platform/regularfile.h"

#include <limits>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

bool isWave(int format)
{
    // The format word also holds the sample encoding; the mask leaves only the container.
    const int container = format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX;
}

} // namespace

WaveSource::~WaveSource()
{
    // libsndfile is closed first because it reads through the handle, which SF_FALSE in openFile
    // left for this class to close.
    if (m_file)
        sf_close(m_file);
    if (m_handle != -1)
        ::close(m_handle);
}

bool WaveSource::openFile(const QString &path, QString *reason)
{
    // No file exceeds this limit, so Refused can only mean that the file is not a regular one.
    switch (openRegularDescriptor(path, std::numeric_limits<qint64>::max(), m_handle, *reason)) {
    case RegularFileOpening::Opened:
        break;
    case RegularFileOpening::CannotOpen:
        return false;
    case RegularFileOpening::Refused:
        *reason = notRegularFileReason();
        return false;
    }
    SF_INFO info{};
    SNDFILE *file = sf_open_fd(m_handle, SFM_READ, &info, SF_FALSE);
    if (!file) {
        *reason = u"Это не звуковой файл (%1)"_s.arg(QString::fromLocal8Bit(sf_strerror(nullptr)));
        return false;
    }
    if (!isWave(info.format) || info.channels < 1 || info.samplerate < 1) {
        sf_close(file);
        *reason = u"Это не звуковой файл формата WAV"_s;
        return false;
    }
    m_file = file;
    m_format.setSampleRate(info.samplerate);
    m_format.setChannelCount(info.channels);
    m_format.setSampleFormat(QAudioFormat::Int16);
    return QIODevice::open(QIODevice::ReadOnly);
}

void WaveSource::rewind()
{
    sf_seek(m_file, 0, SEEK_SET);
    m_atEnd = false;
}

qint64 WaveSource::bytesAvailable() const
{
    // The sink asks for what it needs; there is always more until the file ends.
    return m_atEnd ? QIODevice::bytesAvailable() : QIODevice::bytesAvailable() + 1024 * 1024;
}

qint64 WaveSource::readData(char *data, qint64 maxSize)
{
    const int frameBytes = m_format.bytesPerFrame();
    // Whole frames only: a stereo frame takes 4 bytes, so room for 1023 bytes gives 255 frames, or
    // 1020 bytes.
    const sf_count_t frames = maxSize / frameBytes;
    if (!m_file || frames == 0 || m_atEnd)
        return 0;
    const sf_count_t read = sf_readf_short(m_file, reinterpret_cast<short *>(data), frames);
    if (read < frames)
        m_atEnd = true;
    return read * frameBytes;
}
