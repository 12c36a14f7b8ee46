#pragma once
// Where a number written in a text file ends: the game reads numbers back from "monitor.dat"
// and "highscor.sys" by the decimal number a text begins with.

#include <cstddef>
#include <string_view>

namespace vantaborne {

// The length of the number at the start of `text`: an optional sign, digits with at most one
// point (at least one digit), and an exponent when digits follow its "E". 0 when the text
// begins with no number.
std::size_t leadingNumberLength(std::string_view text);

} // namespace vantaborne
