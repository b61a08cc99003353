#include "model/controlcharacters.h"

std::string BlankControlCharacters(std::string text)
{
    for (char &c : text)
        c = blankControlCharacter(c);
    return text;
}
