/*
 * Unifies line ends, blanks control characters and joins lines.
 */
#include "exchange/quiztext.h"

#include <QRegularExpression>

namespace Exchange {

QString plainQuizText(QString text)
{
    // Pairs go first; otherwise "\r\n" would end up as two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    for (QChar &c : text) {
        if (c.unicode() < 32 && c != u'\t' && c != u'\n')
            c = u' ';
    }
    return text;
}

QString oneLine(QString text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    return text.replace(lineBreaks, QStringLiteral(" "));
}

} // namespace Exchange
