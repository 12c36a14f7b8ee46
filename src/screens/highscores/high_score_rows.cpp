/*
 * Writes the table's names and points, one screen row per place, in whatever colour the caller has
 * set.
 */
#include "highscores/high_score_rows.hpp"

#include "console/console.hpp"

namespace vantaborne {

void drawPlaces(Console& console, const HighScoreTable& table) {
    for (int k = 1; k <= kHighScorePlaces; ++k) {
        // Places count from 1, so place 1 lands on kFirstPlaceRow itself.
        const int row = kFirstPlaceRow + k - 1;
        console.moveCursor(row, kNameColumn);
        console.printLine(table.place(k).name);
        console.moveCursor(row, kPointsColumn);
        console.printNumber(table.place(k).points);
    }
}

} // namespace vantaborne
