/*
 * Keeps the recovery copies on disk: names them after the test folder, lists, reads, locks and
 * removes them, and moves unusable ones out of the way. inspectRecoveryCopy joins these steps for
 * one copy. It either returns the state with an offer to restore it, or sets the copy aside and
 * returns a message saying where it lies. The file name is a hash of the folder's path, so the
 * same folder leads back to the same copy.
 */
#include "workflow/recoveryfolder.h"

#include "platform/cp1251.h"
#include "platform/fileservices.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Workflow {

namespace {

const QString copySuffix = u".json"_s;
const QString setAsideFolder = u"set-aside"_s;
// Far more than a test of the most questions takes; a larger file is no copy of ours.
constexpr qint64 largestCopy = qint64(256) << 20;

QString offerOf(const RecoveryState &state)
{
    // One arg call with several texts fills the places in a single pass, so a test name that
    // itself contains "%2" is left as it is.
    return u"Найден несохраненный тест «%1» (%2 вопросов), сохраненный %3 %4.\rВосстановить его?"_s
        .arg(Cp1251::toUnicode(state.TestName), QString::number(state.questions.size()),
             state.savedAt.toString(u"dd.MM.yyyy"_s), state.savedAt.toString(u"hh:mm"_s));
}

} // namespace

QString RecoveryFolder::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u"/recovery"_s;
}

QString RecoveryFolder::copyPath(const QString &testDir) const
{
    // Made absolute and cleaned first, so that "tests/a" and "tests/b/../a" give one key. A
    // relative path depends on the current directory.
    const QByteArray key =
        QFile::encodeName(QDir::cleanPath(QFileInfo(testDir).absoluteFilePath()));
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    // The first 32 of the 64 hex digits, 128 bits of the hash, keep the name short.
    return m_path + u'/' + QString::fromLatin1(hash.left(32)) + copySuffix;
}

QStringList RecoveryFolder::copies() const
{
    // Newest first. The listing does not go into subfolders, so copies set aside are not found
    // again, and lock files end in ".lock" and do not match.
    const QFileInfoList found =
        QDir(m_path).entryInfoList({u"*"_s + copySuffix}, QDir::Files, QDir::Time);
    QStringList paths;
    for (const QFileInfo &copy : found)
        paths.append(copy.filePath());
    return paths;
}

void RecoveryFolder::remove(const QString &copy) const
{
    QFile::remove(copy);
}

QString RecoveryFolder::setAside(const QString &copy) const
{
    const QString folder = m_path + u'/' + setAsideFolder;
    if (!QDir().mkpath(folder))
        return {};
    // The time the copy was last written tells copies of one test folder apart.
    const QString stamp = QFileInfo(copy).lastModified().toString(u"yyyyMMdd-hhmmss"_s);
    const QString base = QFileInfo(copy).completeBaseName() + u'-' + stamp;
    QString aside = folder + u'/' + base + copySuffix;
    // A taken name gets a number: after "x.json" come "x-2.json" and "x-3.json". The rename below
    // does not overwrite an existing file.
    for (int other = 2; QFileInfo::exists(aside); ++other)
        aside = folder + u'/' + base + u'-' + QString::number(other) + copySuffix;
    // An empty result means that the copy is still at its old path.
    return QFile::rename(copy, aside) ? aside : QString();
}

std::optional<RecoveryState> readRecoveryCopy(const QString &copy)
{
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte more than the limit: receiving it proves the file too large without
    // reading the rest.
    const QByteArray bytes = file.read(largestCopy + 1);
    if (bytes.size() > largestCopy)
        return std::nullopt;
    return recoveryStateFromJson(bytes);
}

std::unique_ptr<QLockFile> lockRecoveryCopy(const QString &copy)
{
    // The lock file lies beside the copy, so the folder must exist before the lock can be made.
    QDir().mkpath(QFileInfo(copy).path());
    auto lock = std::make_unique<QLockFile>(copy + u".lock"_s);
    // A lock is stale only when its editor is gone, however long that editor has been running.
    lock->setStaleLockTime(0);
    // Does not wait: a lock held by another editor gives null at once.
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

RecoveryFinding inspectRecoveryCopy(const RecoveryFolder &folder, const FileServices &files,
                                    const QString &copy)
{
    std::optional<RecoveryState> state = readRecoveryCopy(copy);
    // A copy that reads well is still not offered when its test folder is gone, as the restored
    // test would have no place to belong to.
    if (state && files.folderExists(state->TestDir)) {
        // Built while the state is still in place; the return below moves it away.
        QString offer = offerOf(*state);
        return {std::move(state), std::move(offer)};
    }
    const QString aside = folder.setAside(copy);
    // When setting aside failed, the message names the original path, where the copy still is.
    const QString lies = QDir::toNativeSeparators(aside.isEmpty() ? copy : aside);
    if (!state)
        return {
            std::nullopt,
            u"Копию несохраненного теста не удалось прочитать. Она лежит в файле:\r%1"_s.arg(lies)};
    return {
        std::nullopt,
        u"Папка несохраненного теста «%1» не найдена:\r%2\rКопия теста лежит в файле:\r%3"_s.arg(
            Cp1251::toUnicode(state->TestName), QDir::toNativeSeparators(state->TestDir), lies)};
}

} // namespace Workflow
