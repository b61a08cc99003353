#include "model/controlcharacters.h"

std::string BlankControlCharacters(std::string text)
{
    for (char &c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 && byte != '\t' && byte != '\n' && byte != '\r')
            c = ' ';
    }
    return text;
}
