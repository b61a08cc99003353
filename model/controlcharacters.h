#pragma once

#include <string>

// A control character other than TAB, LF and CR becomes a blank. Scrambled, such a character
// could turn into a line end or the end-of-file mark and split the test file.
constexpr char blankControlCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 && byte != '\t' && byte != '\n' && byte != '\r' ? ' ' : c;
}

// The whole text so, character by character.
std::string blankControlCharacters(std::string text);
