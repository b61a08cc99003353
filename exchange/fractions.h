#pragma once

#include "exchange/exchangetest.h"

#include <QList>
#include <QString>
#include <QStringList>

// Moodle grades an option by a fraction of the question's mark, in per cent, and takes only
// the values of its list of grades (100, 50, 33.33333, 25, 20, ... and their negatives).
namespace Exchange {

// For each option in order, its fraction as Moodle writes it. One correct option earns 100
// and the others 0; with several, the correct ones share 100 and the wrong ones share -100,
// so that ticking every box scores nothing.
QStringList optionFractions(const QList<bool> &correct);

struct GradedOption
{
    QString text;
    double fraction = 0;
};

struct MarkedOptions
{
    QList<Option> options;
    // Options of a one-answer question worth part of the mark, which the test cannot give.
    QStringList unmarked;
};

// A test marks an option correct or not. In a question where several options may be ticked
// every option worth more than 0 % is correct; where only one may be, only those worth 100 %,
// so that "pick the best" does not become "pick all of these".
MarkedOptions markOptions(const QList<GradedOption> &graded, bool oneAnswer);

} // namespace Exchange
