#pragma once
// The one-line verdict on the player that the high-score screen shows under the figures.

#include <string_view>

namespace vantaborne {

// The rating line for a game with `correctCount` correct answers.
std::string_view ratingLine(float correctCount);

// The column where a text of `length` characters starts when centred on a row: 40 minus half
// the length, halves going to the even neighbour.
int centredColumn(std::size_t length);

} // namespace vantaborne
