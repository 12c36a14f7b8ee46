#pragma once
// The one-line verdict on the player that the high-score screen shows under the figures.

#include <string_view>

namespace vantaborne {

// The rating line for a game with `correctCount` correct answers.
std::string_view ratingLine(float correctCount);

// The column where the rating line starts on its row: centred, 40 minus half its length,
// halves going to the even neighbour.
int ratingColumn(std::string_view line);

} // namespace vantaborne
