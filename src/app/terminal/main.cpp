#include "app/command_line.hpp"
#include "app/run_in_terminal.hpp"
#include "shell/shell.hpp"
#include "storage/game_folder.hpp"

#include <cstdio>
#include <span>

// Vantaborne Trivia: the game on the terminal it is started in. The command line is read, and
// the game folder settled, before the terminal is touched; a mistake in either ends there.
int main(int argc, char** argv) {
    using vantaborne::CommandLine;
    const CommandLine line =
        vantaborne::readCommandLine(std::span(argv, static_cast<std::size_t>(argc)));
    switch (line.action) {
    case CommandLine::Action::kHelp:
        std::fputs(vantaborne::usageText().c_str(), stdout);
        return 0;
    case CommandLine::Action::kVersion:
        std::fputs(vantaborne::versionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::kMistake:
        std::fprintf(stderr, "vantaborne: %s\n%s", line.mistake.c_str(),
                     vantaborne::usageText().c_str());
        return 2;
    case CommandLine::Action::kPlay:
        break;
    }
    return vantaborne::runInTerminal(
        vantaborne::Screen::next(vantaborne::startUp),
        [&line] { return vantaborne::settleGameFolder(line.folder); }, line.screenReader);
}
