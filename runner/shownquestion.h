#pragma once

#include "model/vopros.h"

#include <QString>

#include <array>
#include <vector>

// A question as the pupil sees it: never which options are correct.
struct ShownQuestion
{
    struct Option
    {
        // 1..5, the option's place in the question.
        int place = 0;
        QString text;

        bool operator==(const Option &) const = default;
    };

    QString text;
    // The options that are not empty, in their order.
    std::vector<Option> options;
    // The paths of the question's picture and sound in the test folder; empty without one, or
    // when its name addresses no file there (then the name says what is missing).
    QString pictureName;
    QString picturePath;
    QString soundName;
    QString soundPath;
};

// The option of a place as shown: without the trailing "#" that marks a correct one.
QString optionText(const Vopros &question, int place);

ShownQuestion ShowQuestion(const Vopros &question, const QString &testFolder);

// Which places hold an option the pupil sees.
std::array<bool, Vopros::PlaceCount> shownPlaces(const Vopros &question);
// Which places hold a correct option the pupil can see and tick.
std::array<bool, Vopros::PlaceCount> correctPlaces(const Vopros &question);
