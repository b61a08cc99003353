/*
 * Hands one memory resource on to the eight texts of a question.
 */
#include "model/vopros.h"

Vopros::Vopros(std::pmr::memory_resource *texts)
    : QuestionText(texts), Answer1(texts), Answer2(texts), Answer3(texts), Answer4(texts),
      Answer5(texts), SoundFile(texts), PictureFile(texts)
{
}
