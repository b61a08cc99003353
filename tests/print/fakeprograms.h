#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Shell scripts standing in for the programs a print starts, found on a PATH that holds
// nothing else while this lives. Each script may use only the shell's own commands.
class FakePrograms
{
    Q_DISABLE_COPY_MOVE(FakePrograms)

public:
    FakePrograms() : m_oldPath(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(m_bin.path()));
    }
    ~FakePrograms() { qputenv("PATH", m_oldPath); }

    bool isValid() const { return m_bin.isValid(); }

    // A program that writes each argument on a line of its own into recordFile.
    bool addRecorder(const QString &name, const QString &recordFile)
    {
        return addScript(name, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                   QFile::encodeName(recordFile) + "'\n");
    }

    bool addScript(const QString &name, const QByteArray &body,
                   const QByteArray &interpreter = "/bin/sh")
    {
        QFile script(m_bin.filePath(name));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write("#!" + interpreter + "\n" + body);
        script.close();
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QTemporaryDir m_bin;
    QByteArray m_oldPath;
};
