/*
 * Reads a quiz file under a size limit and tells XML by its first visible byte.
 */
#include "exchange/quizfile.h"

#include "platform/regularfile.h"

namespace Exchange {

std::optional<QByteArray> readQuizFile(const QString &path, QString &reason)
{
    return readRegularFile(path, MaxQuizFileSize, reason);
}

bool looksLikeXml(const QByteArray &quiz)
{
    QByteArrayView rest(quiz);
    // trimmed() does not remove a byte order mark.
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    return rest.trimmed().startsWith('<');
}

} // namespace Exchange
