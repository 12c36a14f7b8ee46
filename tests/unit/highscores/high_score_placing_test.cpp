/*
 * Checks where a new score goes in a table of ten places and what happens to the entries below it.
 * Each case gives a table, a score, the place number expected back and the table expected
 * afterwards. The table is changed in place, so the return value and the contents are checked
 * separately.
 */
#include "highscores/high_scores.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantaborne {
namespace {

// Needs at least ten pairs, because the loop reads indexes 0 to 9 without a bounds check.
HighScoreTable tableOf(const std::vector<std::pair<const char*, float>>& places) {
    HighScoreTable table;
    for (int k = 1; k <= 10; ++k) {
        table.place(k) = {places[static_cast<std::size_t>(k - 1)].first,
                          places[static_cast<std::size_t>(k - 1)].second};
    }
    return table;
}

struct PlacingCase {
    const char* what;
    HighScoreTable before;
    float score;
    // 0 stands for no place earned, and the table must then stay as it was.
    int place;
    HighScoreTable after;
};

TEST(HighScorePlacing, PutsTheEntryBelowEveryScoreItDoesNotBeat) {
    const auto standard = tableOf({{"P1", 1000},
                                   {"P2", 900},
                                   {"P3", 800},
                                   {"P4", 700},
                                   {"P5", 600},
                                   {"P6", 500},
                                   {"P7", 400},
                                   {"P8", 300},
                                   {"P9", 200},
                                   {"P10", 100}});
    // The entry takes the first place with strictly fewer points, the places from there on move
    // down by one and the old tenth drops out. With 500, 400, 400, 300 a score of 400 passes both
    // equal ones and takes place 4. The search goes from the top and does not sort: in the
    // unordered table 50 beats the 10 in place 1 and goes there, although 900 stands right below.
    const PlacingCase cases[] = {
        {"an equal old score stays above",
         tableOf({{"A", 500},
                  {"B", 400},
                  {"C", 400},
                  {"D", 300},
                  {"E", 200},
                  {"F", 100},
                  {"G", 50},
                  {"H", 40},
                  {"I", 30},
                  {"J", 20}}),
         400, 4,
         tableOf({{"A", 500},
                  {"B", 400},
                  {"C", 400},
                  {"NEW", 400},
                  {"D", 300},
                  {"E", 200},
                  {"F", 100},
                  {"G", 50},
                  {"H", 40},
                  {"I", 30}})},
        {"a new best score", standard, 2000, 1,
         tableOf({{"NEW", 2000},
                  {"P1", 1000},
                  {"P2", 900},
                  {"P3", 800},
                  {"P4", 700},
                  {"P5", 600},
                  {"P6", 500},
                  {"P7", 400},
                  {"P8", 300},
                  {"P9", 200}})},
        {"above place 10 and not above place 9", standard, 200, 10,
         tableOf({{"P1", 1000},
                  {"P2", 900},
                  {"P3", 800},
                  {"P4", 700},
                  {"P5", 600},
                  {"P6", 500},
                  {"P7", 400},
                  {"P8", 300},
                  {"P9", 200},
                  {"NEW", 200}})},
        {"equal to place 10", standard, 100, 0, standard},
        {"a table the file did not hold in order: the first place with fewer points",
         tableOf({{"A", 10},
                  {"B", 900},
                  {"C", 5},
                  {"D", 700},
                  {"E", 600},
                  {"F", 500},
                  {"G", 400},
                  {"H", 300},
                  {"I", 200},
                  {"J", 100}}),
         50, 1,
         tableOf({{"NEW", 50},
                  {"A", 10},
                  {"B", 900},
                  {"C", 5},
                  {"D", 700},
                  {"E", 600},
                  {"F", 500},
                  {"G", 400},
                  {"H", 300},
                  {"I", 200}})},
    };
    for (const PlacingCase& c : cases) {
        // Works on a copy, since placeEntry changes the table it is given and the case itself is
        // const.
        HighScoreTable table = c.before;
        EXPECT_EQ(placeEntry(table, {"NEW", c.score}), c.place) << c.what;
        EXPECT_EQ(table, c.after) << c.what;
    }
}

} // namespace
} // namespace vantaborne
