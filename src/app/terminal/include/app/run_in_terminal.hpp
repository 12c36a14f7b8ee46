#pragma once
// The whole program on the real terminal: checks that there is one, settles the game folder
// and reads its volume with `settleFolder` (the current directory as it stands when there is
// none), refuses a volume with problems, takes the terminal over, runs the screens from `first` and
// gives the terminal back, its last screen left standing. A failure whose error screen did not
// fit the window whole is also told on standard error, once the terminal is given back. The
// colours are VANTABORNE_COLORS's ("16" or "24bit"), else 24-bit where COLORTERM promises it,
// else asked of the terminal. Returns the exit status: the last screen's, 2 when standard input
// or output is not a terminal, or 1 when the game folder cannot be settled (std::system_error)
// or its volume breaks a rule (each problem told on standard error), or when there is not enough
// memory to start (said on standard error).
//
// With `readingMode` (or VANTABORNE_SCREEN_READER set, see readingModeFromEnvironment), the
// screens' words are written as plain lines for a screen reader instead of the cells; keys,
// timing and files are the same.
// A `timeFactor` is the time setting for the run, in place of the one the game folder keeps.

#include "session/screen.hpp"
#include "storage/game_folder.hpp"

#include <exception>
#include <functional>
#include <optional>

namespace vantaborne {

int runInTerminal(Screen first, const std::function<SettledFolder()>& settleFolder = {},
                  bool readingMode = false, std::optional<int> timeFactor = std::nullopt);

// While it lives, std::terminate (where memory is so short that not even the exception saying
// so can be made) ends the program with "not enough memory to start the game" on standard error
// and status 1 instead of aborting in silence. For the start, before the terminal is taken.
class OutOfMemoryAtStart {
public:
    OutOfMemoryAtStart();
    ~OutOfMemoryAtStart();
    OutOfMemoryAtStart(const OutOfMemoryAtStart&) = delete;
    OutOfMemoryAtStart& operator=(const OutOfMemoryAtStart&) = delete;

private:
    std::terminate_handler previous_;
};

} // namespace vantaborne
