#pragma once

#include "platform/soundplayer.h"

#include <memory>

// The programs' sound player: the one of the sound module, loaded when the first sound is
// opened. Until then, and for good when the module will not load, it is a closed player whose
// open() says why no sound plays.
class ModuleSoundPlayer final : public SoundPlayer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModuleSoundPlayer)

public:
    // The module beside the program, as in the build tree, or where the package installs it.
    explicit ModuleSoundPlayer(QObject *parent = nullptr);
    ModuleSoundPlayer(QString modulePath, QObject *parent = nullptr);
    ~ModuleSoundPlayer() override;

    void close() override;
    void setFileName(const QString &path) override;
    QString fileName() const override { return m_fileName; }
    bool open() override;
    bool play() override;
    void pause() override;
    void stop() override;
    State state() const override;
    QString errorString() const override;

private:
    bool load();

    QString m_modulePath;
    QString m_fileName;
    QString m_error;
    std::unique_ptr<SoundPlayer> m_player;
};
