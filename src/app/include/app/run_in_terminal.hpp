#pragma once
// The whole program on the real terminal: checks that there is one, takes it over, runs the
// screens from `first` in the game folder `folder` and gives the terminal back. Returns the
// exit status: the last screen's, or 2 when standard input or output is not a terminal.

#include "app/game_folder.hpp"
#include "session/screen.hpp"

namespace vantaborne {

int runInTerminal(Screen first, const GameFolder& folder = GameFolder{});

} // namespace vantaborne
