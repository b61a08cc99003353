#pragma once

#include "model/text.h"

#include <cassert>
#include <cstdint>

// One question. Texts are code page 1251; field order is that of the test record.
struct Vopros
{
    Text QuestionText;
    Text Answer1;
    Text Answer2;
    Text Answer3;
    Text Answer4;
    Text Answer5;
    Text SoundFile;
    Text PictureFile;
    std::uint8_t Correct1 = 0;
    std::uint8_t Correct2 = 0;
    std::uint8_t Correct3 = 0;
    std::uint8_t Correct4 = 0;
    std::uint8_t Correct5 = 0;

    static constexpr int PlaceCount = 5;

    // Option and mark of place 1..5, for the code that walks all five places. Inline: walks over
    // every question of a large test call them five times a question.
    Text &answer(int place) { return this->*answerAt(place); }
    const Text &answer(int place) const { return this->*answerAt(place); }
    std::uint8_t &correct(int place) { return this->*correctAt(place); }
    std::uint8_t correct(int place) const { return this->*correctAt(place); }

    bool operator==(const Vopros &) const = default;

private:
    static Text Vopros::*answerAt(int place);
    static std::uint8_t Vopros::*correctAt(int place);
};

inline Text Vopros::*Vopros::answerAt(int place)
{
    assert(place >= 1 && place <= PlaceCount);
    static constexpr Text Vopros::*answers[] = {
        &Vopros::Answer1, &Vopros::Answer2, &Vopros::Answer3, &Vopros::Answer4, &Vopros::Answer5};
    return answers[place - 1];
}

inline std::uint8_t Vopros::*Vopros::correctAt(int place)
{
    assert(place >= 1 && place <= PlaceCount);
    static constexpr std::uint8_t Vopros::*marks[] = {&Vopros::Correct1, &Vopros::Correct2,
                                                      &Vopros::Correct3, &Vopros::Correct4,
                                                      &Vopros::Correct5};
    return marks[place - 1];
}
