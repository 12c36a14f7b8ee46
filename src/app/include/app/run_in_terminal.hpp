#pragma once
// The whole program on the real terminal: checks that there is one, takes it over, runs the
// screens from `first` and gives the terminal back, its last screen left standing. A failure
// whose error screen did not fit the window whole is also told on standard error, once the
// terminal is given back. The colours are VANTABORNE_COLORS's ("16" or "24bit"), else 24-bit
// where COLORTERM promises it, else asked of the terminal. Returns the exit status: the last
// screen's, or 2 when standard input or output is not a terminal.

#include "session/screen.hpp"

namespace vantaborne {

int runInTerminal(Screen first);

} // namespace vantaborne
