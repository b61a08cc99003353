#include "model/vopros.h"

#include <cassert>
#include <utility>

Vopros::Vopros(std::pmr::memory_resource *texts)
    : QuestionText(texts), Answer1(texts), Answer2(texts), Answer3(texts), Answer4(texts),
      Answer5(texts), SoundFile(texts), PictureFile(texts)
{
}

Text &Vopros::answer(int place)
{
    return const_cast<Text &>(std::as_const(*this).answer(place));
}

const Text &Vopros::answer(int place) const
{
    assert(place >= 1 && place <= PlaceCount);
    switch (place) {
    case 1:
        return Answer1;
    case 2:
        return Answer2;
    case 3:
        return Answer3;
    case 4:
        return Answer4;
    default:
        return Answer5;
    }
}

std::uint8_t &Vopros::correct(int place)
{
    assert(place >= 1 && place <= PlaceCount);
    switch (place) {
    case 1:
        return Correct1;
    case 2:
        return Correct2;
    case 3:
        return Correct3;
    case 4:
        return Correct4;
    default:
        return Correct5;
    }
}

std::uint8_t Vopros::correct(int place) const
{
    return const_cast<Vopros &>(*this).correct(place);
}
