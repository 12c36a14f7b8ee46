#pragma once

#include "formats/game_error.hpp"

#include <array>
#include <string_view>

namespace vantaborne {

// The one place every failure of the run ends: shows the code and a notice, then the program
// ends.

struct Session;

// Shows the error screen for `code` and returns the program's exit status.
int showErrorScreen(Session& session, ErrorCode code);

// Who receives error reports: a name line and a three-line postal address, printed at the end
// of every error screen. They are fixed when the game is built (see CMakeLists.txt).

std::array<std::string_view, 4> contactLines();

} // namespace vantaborne
