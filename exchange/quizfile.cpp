#include "exchange/quizfile.h"

#include <QFile>

namespace Exchange {

std::optional<QByteArray> readQuizFile(const QString &path, QString &reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return std::nullopt;
    }
    // In pieces up to one past the limit: a pipe or a device has no size to check beforehand.
    constexpr qint64 piece = 1024 * 1024;
    QByteArray bytes;
    while (bytes.size() <= MaxQuizFileSize) {
        const QByteArray read = file.read(piece);
        if (file.error() != QFileDevice::NoError) {
            reason = file.errorString();
            return std::nullopt;
        }
        if (read.isEmpty())
            return bytes;
        bytes += read;
    }
    reason = QStringLiteral("larger than %1 MB").arg(MaxQuizFileSize / (1024 * 1024));
    return std::nullopt;
}

bool looksLikeXml(const QByteArray &quiz)
{
    QByteArrayView rest(quiz);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    return rest.trimmed().startsWith('<');
}

} // namespace Exchange
