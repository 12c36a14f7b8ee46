#pragma once
// Numbers as text: how every number appears on screen and in the high-score file, and where a
// number written in a text file ends ("monitor.dat" and "highscor.sys" are read back by the
// decimal number a text begins with).

#include <cstddef>
#include <string>
#include <string_view>

namespace vantaborne {

// A sign position (a blank or "-"), the digits (at most 7 significant, E notation beyond
// that) and one trailing blank: " 9000 ", "-1.5 ", " 1.234568E+10 ".
std::string formatNumber(float value);

// The length of the number at the start of `text`: an optional sign, digits with at most one
// point (at least one digit), and an exponent when digits follow its "E". 0 when the text
// begins with no number.
std::size_t leadingNumberLength(std::string_view text);

// The decimal number `text` begins with, 0 when it begins with none. A value too large for a
// float is held as the largest one there is, one too small as 0.
float leadingNumber(std::string_view text);

} // namespace vantaborne
