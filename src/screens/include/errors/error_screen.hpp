#pragma once
// The one place every failure of the run ends: shows the code and a notice, then the program
// ends.

#include "formats/error_code.hpp"

namespace vantaborne {

struct Session;

// Shows the error screen for `code`, notes `code` as the session's failure and returns the
// program's exit status.
int showErrorScreen(Session& session, ErrorCode code);

} // namespace vantaborne
