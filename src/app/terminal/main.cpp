#include "app/command_line.hpp"
#include "app/run_in_terminal.hpp"
#include "shell/shell.hpp"
#include "storage/game_folder.hpp"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <span>

// Vantaborne Trivia: the game on the terminal it is started in. The command line is read, and
// the game folder settled, before the terminal is touched; a mistake in either ends there.
int main(int argc, char** argv) try {
    using vantaborne::CommandLine;
    std::optional<vantaborne::OutOfMemoryAtStart> atStart(std::in_place);
    CommandLine line = vantaborne::readCommandLine(std::span(argv, static_cast<std::size_t>(argc)));
    vantaborne::takeMoreTimeVariable(line, std::getenv("VANTABORNE_MORE_TIME"));
    atStart.reset();
    switch (line.action) {
    case CommandLine::Action::help:
        std::fputs(vantaborne::usageText().c_str(), stdout);
        return 0;
    case CommandLine::Action::version:
        std::fputs(vantaborne::versionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::mistake:
        std::fprintf(stderr, "vantaborne: %s\n%s", line.mistake.c_str(),
                     vantaborne::usageText().c_str());
        return 2;
    case CommandLine::Action::play:
        break;
    }
    return vantaborne::runInTerminal(
        vantaborne::Screen::next(vantaborne::startUp),
        [&line] { return vantaborne::settleGameFolder(line.folder); }, line.screenReader,
        line.timeFactor);
} catch (const std::bad_alloc&) {
    std::fputs("vantaborne: not enough memory to start the game\n", stderr);
    return 1;
}
