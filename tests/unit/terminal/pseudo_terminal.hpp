#pragma once
// A pseudo-terminal pair for tests of the terminal platform: the program's side (slave) and
// the side a terminal emulator would hold (master), to type into and read back from.

#include <string>
#include <string_view>
#include <termios.h>

namespace vantaborne::testing {

class PseudoTerminal {
public:
    PseudoTerminal(int columns, int rows);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The program's end.
    int program() const { return slave_; }
    // Everything the program has written since the last call.
    std::string output();
    // Sends bytes as if typed.
    void type(std::string_view bytes);
    // Changes the window size (the program learns of it through SIGWINCH).
    void resize(int columns, int rows);
    // The program end's terminal settings.
    termios settings() const;
    // Closes the emulator's end: the program's terminal hangs up.
    void hangUp();

private:
    int master_ = -1;
    int slave_ = -1;
};

// Whether two sets of terminal settings are the same in every field stty shows.
bool sameSettings(const termios& a, const termios& b);

} // namespace vantaborne::testing
