/*
 * Turns the argument list into one CommandLine value and supplies the usage and version texts. A
 * getopt_long loop gathers the folder and the screen-reader flag in one record, while help,
 * version or the first mistake returns at once with a fresh record, dropping what was gathered.
 * The scan runs on getopt's global variables, so two calls must not overlap.
 */
#include "app/command_line.hpp"

#include <getopt.h>

namespace vantaborne {
namespace {

// The leading colon makes getopt_long return ':' for a missing value, which sets it apart from the
// '?' of an unknown option.
constexpr const char* kShortOptions = ":f:rhV";
constexpr option kLongOptions[] = {
    {"folder", required_argument, nullptr, 'f'},
    {"screen-reader", no_argument, nullptr, 'r'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

CommandLine mistake(std::string what) {
    CommandLine line;
    line.action = CommandLine::Action::kMistake;
    line.mistake = std::move(what);
    return line;
}

CommandLine acting(CommandLine::Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

} // namespace

CommandLine readCommandLine(std::span<char*> arguments) {
    const int count = static_cast<int>(arguments.size());
    CommandLine line;
    opterr = 0; // the mistakes are told by the caller, with the usage
    optind = 0; // a fresh scan, whatever a scan before left behind
    for (;;) {
        const int option =
            ::getopt_long(count, arguments.data(), kShortOptions, kLongOptions, nullptr);
        if (option == -1) {
            break;
        }
        // Where getopt_long stopped: the argument it has just read.
        const std::string_view last = arguments[static_cast<std::size_t>(optind - 1)];
        switch (option) {
        case 'f':
            // Both --folder= and --folder "" count as having a value, so they come here and not to
            // the ':' case.
            if (*optarg == '\0') {
                return mistake("--folder needs a folder, not an empty name");
            }
            // When the option is repeated, the later folder replaces the earlier one.
            line.folder = std::filesystem::path(optarg);
            break;
        case 'r':
            line.screenReader = true;
            break;
        case 'h':
            return acting(CommandLine::Action::kHelp);
        case 'V':
            return acting(CommandLine::Action::kVersion);
        case ':':
            return mistake(std::string(last) + " needs a folder");
        default:
            // A long option is told as written: unknown, or given a value it does not take.
            if (last.starts_with("--") || optopt == 0) {
                // For --help=x optopt holds 'h', not 0, so the leading dashes are tested as well.
                return mistake("unknown option " + std::string(last));
            }
            // Short options can be grouped, as in -rx, so the letter is taken from optopt and not
            // from the whole argument.
            return mistake(std::string("unknown option -") + static_cast<char>(optopt));
        }
    }
    // By default getopt_long moves stray arguments behind the options, so "foo --help" still shows
    // the help, while "foo -r" reads -r first and is then refused here for foo.
    if (optind < count) {
        return mistake("unexpected argument " +
                       std::string(arguments[static_cast<std::size_t>(optind)]));
    }
    return line;
}

std::string usageText() {
    return "Usage: vantaborne [--folder DIR] [--screen-reader]\n"
           "       vantaborne --help | --version\n"
           "A timed multiple-choice trivia game about the series Vantaborne, played in an\n"
           "80 x 25 terminal.\n"
           "\n"
           "  -f, --folder DIR  keep the game's files (monitor.dat, highscor.sys) in DIR;\n"
           "                    a new folder is created and given the shipped copies\n"
           "  -r, --screen-reader  write each screen's words as plain lines for a screen\n"
           "                    reader, in place of the drawn screen (also when\n"
           "                    VANTABORNE_SCREEN_READER is set to 1); keys and timing\n"
           "                    are the same\n"
           "  -h, --help        show this help and end\n"
           "  -V, --version     show the name and version and end\n"
           "\n"
           "Without --folder the game uses the current directory when it holds monitor.dat,\n"
           "and otherwise the player's own folder, $XDG_DATA_HOME/vantaborne\n"
           "(~/.local/share/vantaborne). See vantaborne(6).\n";
}

std::string versionText() {
    // The version macro must expand to a string literal, as it is joined to its neighbours at
    // compile time.
    return "vantaborne (Vantaborne Trivia Game Vol.1) " VANTABORNE_VERSION "\n";
}

} // namespace vantaborne
