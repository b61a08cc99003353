/*
 * Builds a category path; slashes double in the title alone, before the prefix joins.
 */
#include "exchange/moodlecategory.h"

#include "exchange/quiztext.h"

namespace Exchange {

QString moodleCategory(const QString &title)
{
    return QStringLiteral("$course$/") + oneLine(title).replace(u'/', QStringLiteral("//"));
}

} // namespace Exchange
