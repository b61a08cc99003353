// Opens any bytes as the sound of a question, as the editor's player does, and reads every
// sample; an opened sound has a format the audio output takes.
#include "platform/wavesource.h"

#include "fuzzrequire.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// libsndfile opens a path, so the bytes go to a file first; one folder for the whole run.
QString soundFile()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("sound.wav"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = soundFile();
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the sound is written");
        require(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
                "the sound is written whole");
    }
    WaveSource sound;
    QString reason;
    if (!sound.openFile(path, &reason)) {
        require(!reason.isEmpty(), "a refusal has its reason");
        return 0;
    }
    require(sound.format().isValid(), "an opened sound has a format");
    std::array<char, 4096> samples{};
    // At most a few seconds of sound: a header may claim hours of it.
    for (int block = 0; block < 256 && !sound.isFinished(); ++block)
        require(sound.read(samples.data(), qint64(samples.size())) >= 0, "samples read");
    return 0;
}
