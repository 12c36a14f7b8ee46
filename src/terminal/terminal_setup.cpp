#include "terminal/terminal_setup.hpp"

#include "terminal/raw_mode.hpp"
#include "terminal/terminal_sequences.hpp"
#include "terminal/write_all.hpp"

#include <cerrno>
#include <string>
#include <system_error>

namespace vantaborne {

TerminalSetup::TerminalSetup(int inFd, int outFd, const termios& saved)
    : inFd_(inFd), outFd_(outFd), saved_(saved) {
    steps_.list.reserve(4); // so that remembering an applied step cannot fail
    // Raw mode. Entering keeps keys typed before the game started; leaving discards keys
    // typed into the game that it never read, so they do not reach the shell.
    add({[this] {
             const termios raw = rawModeOf(saved_);
             if (::tcsetattr(inFd_, TCSANOW, &raw) != 0) {
                 throw std::system_error(errno, std::generic_category(), "tcsetattr");
             }
         },
         [this] { ::tcsetattr(inFd_, TCSAFLUSH, &saved_); }});
    addSequence(sequences::kHideCursor, sequences::kShowCursor);
    addSequence(sequences::kWrapOff, sequences::kWrapOn);
    // Drawing: a clean window to draw on; at the end default colours and a line end after
    // the game's final cursor position, so the shell's prompt comes below the last screen.
    addSequence(sequences::kClearWindow,
                std::string(sequences::kResetColors) + std::string(sequences::kLineEnd));
}

TerminalSetup::Steps::~Steps() {
    for (auto step = list.rbegin(); step != list.rend(); ++step) {
        step->undo();
    }
}

void TerminalSetup::add(Step step) {
    step.apply();
    steps_.list.push_back(std::move(step));
}

void TerminalSetup::addSequence(std::string_view on, std::string_view off) {
    add({[this, on = std::string(on)] { writeAll(outFd_, on); },
         [this, off = std::string(off)] { writeAllNoThrow(outFd_, off); }});
}

void TerminalSetup::reapply() {
    for (Step& step : steps_.list) {
        step.apply();
    }
}

} // namespace vantaborne
