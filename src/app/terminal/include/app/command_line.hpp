#pragma once
// The command line: [--folder DIR] [--screen-reader], --help, --version. Read with getopt_long from
// the C library, before anything else happens, so that a mistake never touches the terminal.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantaborne {

struct CommandLine {
    enum class Action { kPlay, kHelp, kVersion, kMistake };
    Action action = Action::kPlay;
    // The folder --folder named, for kPlay.
    std::optional<std::filesystem::path> folder;
    // --screen-reader: the screens' words as plain lines, for kPlay.
    bool screenReader = false;
    // What was wrong, for kMistake: an unknown option, a missing folder, a stray argument.
    std::string mistake;
};

// Reads `arguments` (argv, the program's name first). --help and --version act when they are
// reached; an unknown option, a --folder without a folder and any argument that is not an
// option are mistakes. getopt_long may reorder the pointers, never the strings.
CommandLine readCommandLine(std::span<char*> arguments);

// The usage text for --help and after a mistake.
std::string usageText();

// The program's name and version, one line.
std::string versionText();

} // namespace vantaborne
