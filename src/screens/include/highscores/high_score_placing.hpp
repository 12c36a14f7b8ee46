#pragma once
// Where a new score goes in the table.

#include "formats/high_score_table.hpp"

namespace vantaborne {

// Puts the entry in the first place whose points are less than its own (an old entry with
// equal points stays above it); the places below move down one and the old place 10 is gone.
// Returns the place taken, or 0 when the entry does not beat place 10 and nothing changes.
int placeEntry(HighScoreTable& table, HighScoreEntry entry);

} // namespace vantaborne
