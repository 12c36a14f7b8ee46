#pragma once
// The command line: [--folder DIR] [--screen-reader] [--more-time FACTOR], --help, --version.
// Read with getopt_long from the C library, before anything else happens, so that a mistake
// never touches the terminal.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantaborne {

struct CommandLine {
    enum class Action { play, help, version, mistake };
    Action action = Action::play;
    // The folder --folder named, for kPlay.
    std::optional<std::filesystem::path> folder;
    // --screen-reader: the screens' words as plain lines, for kPlay.
    bool screenReader = false;
    // --more-time: the time setting for this run (how many times as long the time limits are),
    // for kPlay; none: the one the game folder keeps.
    std::optional<int> timeFactor;
    // What was wrong, for kMistake: an unknown option, a missing folder, a stray argument.
    std::string mistake;
};

// Reads `arguments` (argv, the program's name first). --help and --version act when they are
// reached; an unknown option, a --folder without a folder, a --more-time without one of the
// offered factors and any argument that is not an option are mistakes. getopt_long may reorder
// the pointers, never the strings.
CommandLine readCommandLine(std::span<char*> arguments);

// Takes the time setting that the environment variable VANTABORNE_MORE_TIME asks for, given
// its `value` (nullptr when it is unset), into a `line` that plays and names none itself (the
// option wins). Unset or empty asks for nothing; a value that names no factor makes the line a
// mistake, told as that of --more-time is.
void takeMoreTimeVariable(CommandLine& line, const char* value);

// The usage text for --help and after a mistake.
std::string usageText();

// The program's name and version, one line.
std::string versionText();

} // namespace vantaborne
