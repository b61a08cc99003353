#pragma once

#include "model/text.h"

#include <cstdint>
#include <memory_resource>

// One question. Texts are code page 1251; field order is that of the test record.
struct Vopros
{
    Vopros() = default;
    // A blank question whose texts will be allocated from texts.
    explicit Vopros(std::pmr::memory_resource *texts);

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

    // Option and mark of place 1..5, for the code that walks all five places.
    Text &answer(int place);
    const Text &answer(int place) const;
    std::uint8_t &correct(int place);
    std::uint8_t correct(int place) const;

    bool operator==(const Vopros &) const = default;
};
