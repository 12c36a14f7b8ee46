/*
 * Inserts an entry by points, shifting lower ones down.
 */
#include "highscores/high_score_placing.hpp"

#include <utility>

namespace vantaborne {

int placeEntry(HighScoreTable& table, HighScoreEntry entry) {
    int k = 1;
    // An equal score is passed over, so the earlier entry stays ahead.
    while (k <= kHighScorePlaces && !(table.place(k).points < entry.points)) {
        ++k;
    }
    if (k > kHighScorePlaces) {
        return 0;
    }
    // Moves from the bottom up, so no entry is overwritten before it has moved.
    for (int j = kHighScorePlaces; j > k; --j) {
        table.place(j) = std::move(table.place(j - 1));
    }
    table.place(k) = std::move(entry);
    return k;
}

} // namespace vantaborne
