#pragma once
// Reads the readable list that the installed high-score file is built from.
//
// The list has one place per line, best first: the points, then the name, e.g.
//   9000  Marrow Quill
// Blank lines and lines starting with # are skipped. There must be exactly ten places,
// with whole points from 0 to 10000 that never rise from one place to the next, and names of
// 1 to 18 characters of code page 437 that the game reads back as written: no comma, no
// leading double quote, no blanks at either end.

#include "formats/high_score_table.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

namespace vantaborne::art {

// A fault in the list, with its line in the message.
class ScoreListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The table the list gives, place 1 first; throws ScoreListError for any fault in the list.
// formatHighScores() turns it into the file.
HighScoreTable readHighScoreList(std::string_view list, std::string_view listName);

} // namespace vantaborne::art
