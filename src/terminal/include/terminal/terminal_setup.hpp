#pragma once
// Puts the terminal into the game's state and, when it goes, back exactly as it was found.
// Every change is one step with its undo; the undos run in reverse order whichever way the
// program leaves (a normal end, an exception), and the signal handlers put back the same
// things on the paths that never unwind.

#include <functional>
#include <string_view>
#include <termios.h>
#include <vector>

namespace vantaborne {

class TerminalSetup {
public:
    // `saved` is the terminal's original state (read once, before anything changed).
    TerminalSetup(int inFd, int outFd, const termios& saved);
    ~TerminalSetup() = default;
    TerminalSetup(const TerminalSetup&) = delete;
    TerminalSetup& operator=(const TerminalSetup&) = delete;

    // Makes every change again, after something (a suspend) has undone them behind our back.
    void reapply();

private:
    struct Step {
        std::function<void()> apply;
        std::function<void()> undo;
    };
    // The steps made so far; going, it undoes them in reverse (also when the constructor
    // fails half-way).
    struct Steps {
        Steps() = default;
        ~Steps();
        Steps(const Steps&) = delete;
        Steps& operator=(const Steps&) = delete;
        std::vector<Step> list;
    };
    // Applies a step and remembers its undo.
    void add(Step step);
    // A step that writes `on` now and `off` at the end.
    void addSequence(std::string_view on, std::string_view off);

    int inFd_;
    int outFd_;
    termios saved_;
    Steps steps_;
};

} // namespace vantaborne
