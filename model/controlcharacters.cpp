/*
 * Blanks control characters in its own copy of the text, whose length stays.
 */
#include "model/controlcharacters.h"

std::string blankControlCharacters(std::string text)
{
    for (char &c : text)
        c = blankControlCharacter(c);
    return text;
}
