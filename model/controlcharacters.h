#pragma once

#include <string>

// Every control character except TAB, LF and CR becomes a blank. Scrambled, such a character
// could turn into a line end or the end-of-file mark and split the test file.
std::string BlankControlCharacters(std::string text);
