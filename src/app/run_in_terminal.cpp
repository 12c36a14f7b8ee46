#include "app/run_in_terminal.hpp"

#include "console/console.hpp"
#include "platform/speaker.hpp"
#include "session/session.hpp"
#include "terminal/color_depth.hpp"
#include "terminal/stderr_silencer.hpp"
#include "terminal/terminal_lost.hpp"
#include "terminal/terminal_platform.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace vantaborne {

int runInTerminal(Screen first) {
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        std::fputs("vantaborne: standard input and output must be a terminal; start the game "
                   "in a terminal window of at least 80 x 25\n",
                   stderr);
        return 2;
    }
    // Quiet first, so that a sound library finding no device cannot scribble on the screen.
    const StderrSilencer quiet;
    const char* colorTerm = std::getenv("COLORTERM");
    std::optional<TerminalPlatform> platform;
    try {
        platform.emplace(TerminalPorts{STDIN_FILENO, STDOUT_FILENO, quiet.savedFd()},
                         TerminalPlatform::SpeakerOpener(openSpeaker),
                         colorDepthFromColorTerm(colorTerm ? colorTerm : ""));
    } catch (const std::system_error& error) {
        ::dprintf(quiet.savedFd() >= 0 ? quiet.savedFd() : STDERR_FILENO,
                  "vantaborne: cannot take over the terminal: %s\n", error.what());
        return 2;
    }
    // About one display refresh: animation steps closer together than this cannot be seen.
    platform->limitFrameRate(std::chrono::milliseconds(16));
    try {
        Console console(*platform);
        Session session(console, ".");
        return runScreens(session, first);
    } catch (const TerminalLost&) {
        return 1; // the terminal has gone: no one is left to tell
    }
}

} // namespace vantaborne
