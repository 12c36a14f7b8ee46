#pragma once
// The whole program on the real terminal: checks that there is one, settles the game folder
// with `settleFolder` (the current directory as it stands when there is none), takes the
// terminal over, runs the screens from `first` and gives the terminal back. Returns the exit
// status: the last screen's, 2 when standard input or output is not a terminal, or 1 when the
// game folder cannot be settled (std::system_error, told on standard error).

#include "app/game_folder.hpp"
#include "session/screen.hpp"

#include <functional>

namespace vantaborne {

int runInTerminal(Screen first, const std::function<GameFolder()>& settleFolder = {});

} // namespace vantaborne
