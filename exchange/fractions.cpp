#include "exchange/fractions.h"

namespace {

using namespace Qt::StringLiterals;

// 100 divided by parts, spelt as in Moodle's list of grades.
QString shareOfHundred(qsizetype parts)
{
    static const QString shares[] = {u"100"_s, u"50"_s, u"33.33333"_s, u"25"_s, u"20"_s};
    return parts <= 5 ? shares[parts - 1] : QString::number(100.0 / double(parts), 'f', 5);
}

} // namespace

namespace Exchange {

QStringList optionFractions(const QList<bool> &correct)
{
    const qsizetype right = correct.count(true);
    const qsizetype wrong = correct.size() - right;
    const QString rightFraction = right > 0 ? shareOfHundred(right) : u"0"_s;
    const QString wrongFraction = right > 1 && wrong > 0 ? u'-' + shareOfHundred(wrong) : u"0"_s;
    QStringList fractions;
    for (const bool isRight : correct)
        fractions.append(isRight ? rightFraction : wrongFraction);
    return fractions;
}

} // namespace Exchange
