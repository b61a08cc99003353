/*
 * Translates between the correct marks of a test and Moodle's percentage grades. On the way out
 * optionFractions turns the marks of one question into shares of 100; on the way in markOptions
 * turns each grade back into a mark and reports part marks that get lost.
 */
#include "exchange/fractions.h"

namespace {

using namespace Qt::StringLiterals;

// 100 divided by parts, spelt as in Moodle's list of grades.
QString shareOfHundred(qsizetype parts)
{
    // Needs parts to be at least 1, which the caller checks. Above five the share is computed: 6
    // gives 16.66667.
    static const QString shares[] = {u"100"_s, u"50"_s, u"33.33333"_s, u"25"_s, u"20"_s};
    return parts <= 5 ? shares[parts - 1] : QString::number(100.0 / double(parts), 'f', 5);
}

// Moodle writes full marks as 100 or 100.0000000; its grades are given to seven places.
constexpr double fullMark = 100 - 1e-5;

} // namespace

namespace Exchange {

QStringList optionFractions(const QList<bool> &correct)
{
    const qsizetype right = correct.count(true);
    const qsizetype wrong = correct.size() - right;
    const QString rightFraction = right > 0 ? shareOfHundred(right) : u"0"_s;
    // Two right and three wrong options give 50 each and -33.33333 each; beside a single right one
    // the wrong ones cost nothing.
    const QString wrongFraction = right > 1 && wrong > 0 ? u'-' + shareOfHundred(wrong) : u"0"_s;
    QStringList fractions;
    for (const bool isRight : correct)
        fractions.append(isRight ? rightFraction : wrongFraction);
    return fractions;
}

MarkedOptions markOptions(const QList<GradedOption> &graded, bool oneAnswer)
{
    MarkedOptions marked;
    for (qsizetype i = 0; i < graded.size(); ++i) {
        const double fraction = graded[i].fraction;
        const bool correct = oneAnswer ? fraction >= fullMark : fraction > 0;
        // An option worth 50 is correct among several answers, but unmarked and reported when
        // oneAnswer is set.
        if (!correct && fraction > 0)
            marked.unmarked.append(
                u"option %1 earns %2 % of a one-answer question and comes in unmarked"_s.arg(i + 1)
                    .arg(QString::number(fraction)));
        marked.options.append({graded[i].text, correct});
    }
    return marked;
}

} // namespace Exchange
