#include "exchange/quizfile.h"

#include "platform/regularfile.h"

#include <QFile>

namespace Exchange {

std::optional<QByteArray> readQuizFile(const QString &path, QString &reason)
{
    QFile file;
    if (OpenRegularFile(file, path, MaxQuizFileSize, reason) != RegularFileOpening::Opened)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool looksLikeXml(const QByteArray &quiz)
{
    QByteArrayView rest(quiz);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    return rest.trimmed().startsWith('<');
}

} // namespace Exchange
