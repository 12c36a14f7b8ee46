#pragma once
// The terminal settings the game plays in: every key byte arrives at once, unechoed and
// untranslated, and reads never wait. Ctrl-C, Ctrl-Z and Ctrl-\ keep their usual meaning:
// the terminal driver still turns them into SIGINT, SIGTSTP and SIGQUIT.

#include <termios.h>

namespace vantaborne {

// The game's settings derived from the ones the terminal had.
termios rawModeOf(const termios& original);

} // namespace vantaborne
