#pragma once

#include <QList>
#include <QString>

// Moodle grades an option by a fraction of the question's mark, in per cent, and takes only
// the values of its list of grades (100, 50, 33.33333, 25, 20, ... and their negatives).
namespace Exchange {

// For each option in order, its fraction as Moodle writes it. One correct option earns 100
// and the others 0; with several, the correct ones share 100 and the wrong ones share -100,
// so that ticking every box scores nothing.
QStringList optionFractions(const QList<bool> &correct);

} // namespace Exchange
