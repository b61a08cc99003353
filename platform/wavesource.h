#pragma once

#include <QAudioFormat>
#include <QIODevice>
#include <QString>

#include <sndfile.h>

// A wave file opened with libsndfile, read as 16-bit samples, interleaved, at the file's own
// rate and channels: the form every audio output takes.
class WaveSource final : public QIODevice
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaveSource)

public:
    WaveSource() = default;
    ~WaveSource() override;

    // False, with the reason, when the file is no wave sound; a named pipe or a device is
    // refused without waiting for it.
    bool openFile(const QString &path, QString *reason);
    QAudioFormat format() const { return m_format; }
    void rewind();
    // Every sample has been read.
    bool isFinished() const { return m_atEnd; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // libsndfile reads the handle, which stays ours.
    int m_handle = -1;
    SNDFILE *m_file = nullptr;
    QAudioFormat m_format;
    bool m_atEnd = false;
};
