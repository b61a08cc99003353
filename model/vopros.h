#pragma once

#include <cstdint>
#include <string>

// One question. Strings are code page 1251; field order is that of the test record.
struct Vopros
{
    std::string QuestionText;
    std::string Answer1;
    std::string Answer2;
    std::string Answer3;
    std::string Answer4;
    std::string Answer5;
    std::string SoundFile;
    std::string PictureFile;
    std::uint8_t Correct1 = 0;
    std::uint8_t Correct2 = 0;
    std::uint8_t Correct3 = 0;
    std::uint8_t Correct4 = 0;
    std::uint8_t Correct5 = 0;

    static constexpr int PlaceCount = 5;

    // Option and mark of place 1..5, for the code that walks all five places.
    std::string &answer(int place);
    const std::string &answer(int place) const;
    std::uint8_t &correct(int place);
    std::uint8_t correct(int place) const;

    bool operator==(const Vopros &) const = default;
};
