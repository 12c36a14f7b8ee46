#pragma once
// Writing the table as the high-score file's bytes: for each place its name and its points,
// each on a line of its own ended by CR LF.

#include "formats/high_score_table.hpp"

#include <string>
#include <string_view>

namespace vantaborne {

// The file's bytes for the table. The same table always gives the same bytes.
std::string formatHighScores(const HighScoreTable& table);

// A name as its line holds it: the name's bytes, or the name between double quotes when the
// plain line would not read back as the same name (a comma, a line end, a blank or a tab at
// the start, a blank at the end). A name that begins with a double quote gets a tab in front.
std::string nameField(std::string_view name);

} // namespace vantaborne
