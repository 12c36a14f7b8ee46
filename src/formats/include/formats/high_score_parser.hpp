#pragma once
// Reading the high-score file's bytes into the table: twenty fields, a text field (the name)
// and a number field (the points) for each of the ten places.

#include "formats/high_score_table.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace vantaborne {

// The table the bytes hold. Exactly 20 fields are read and whatever follows them is ignored.
// Throws GameError(kInputPastEnd) when the bytes end before a field's first non-blank byte.
HighScoreTable parseHighScores(std::span<const std::uint8_t> bytes);

// The decimal number a number field's text begins with, 0 when it begins with none. A value
// too large for the points is held as the largest one there is.
float leadingNumber(std::string_view text);

} // namespace vantaborne
