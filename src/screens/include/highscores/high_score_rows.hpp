#pragma once
// The ten places of the table as rows 11 to 20 of the high-score screen show them.

#include "formats/high_score_table.hpp"

namespace vantaborne {

class Console;

inline constexpr int kFirstPlaceRow = 11;
inline constexpr int kNameColumn = 13;
inline constexpr int kPointsColumn = 63;

// Writes each place's name and points on its row in the current colour.
void drawPlaces(Console& console, const HighScoreTable& table);

} // namespace vantaborne
