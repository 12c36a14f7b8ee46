#pragma once
// What the high-score screen tests share: a game folder holding a known table, a run of the
// game on the virtual platform, and screen rows written as a reader sees them.

#include "formats/high_score_table.hpp"
#include "support/virtual_run.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace vantaborne::highscore_testing {

using testing::TempFolder;
using testing::VirtualRun;

// Places "P1" with 1000 points down to "P10" with 100, as the file holds them.
std::string standardHighScoreFile();
HighScoreTable standardHighScoreTable();
// The file's bytes for a table, written out by hand: names as they are, no quoting.
std::string plainHighScoreFile(const HighScoreTable& table);

// The code page 437 bytes of a text that may hold the box and block glyphs the screen uses.
std::string cp437(std::string_view utf8);

// An 80-column row of blanks with the given texts (UTF-8, see cp437) from the given columns.
std::string rowWith(std::initializer_list<std::pair<int, std::string_view>> pieces);

// The session of one visit to the high-score screen, with the game folder it reads.
struct HighScoreVisit {
    explicit HighScoreVisit(const std::string& file = standardHighScoreFile());
    // Attaches do-nothing handlers to the arrow keys, as the main menu does before any visit.
    void attachArrowHandlers();
    std::string savedFile() const;
    // The visit of a game with `score` points and `correct` right answers in `answered`
    // questions that types `keys` one a tick, so that the screen is shown between them, and
    // runs the screen to its end (its last key must end the final wait).
    void playTyping(float score, float answered, float correct, std::string_view keys);
    const ScreenBuffer& screen() const { return run.console.screen(); }

    TempFolder folder;
    VirtualRun run;
};

} // namespace vantaborne::highscore_testing
