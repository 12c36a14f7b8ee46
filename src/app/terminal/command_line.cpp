/*
 * Turns the program's arguments into one CommandLine value that says what to do and with which
 * settings, and holds the texts printed about it. The getopt_long loop returns early at the first
 * mistake or at a request for help or version, and otherwise gathers settings into a line that
 * plays. The environment's time setting is applied afterwards, because it gives way to what that
 * line already holds. Nothing here prints: main acts on the result.
 */
#include "app/command_line.hpp"

#include "storage/player_settings.hpp"

#include <getopt.h>

namespace vantaborne {
namespace {

// The leading colon makes getopt_long return ':' for a missing value, apart from '?' for an
// unknown option, so the two get different messages. A colon after a letter means that it takes a
// value.
constexpr const char* kShortOptions = ":f:rt:hV";
// Each long name returns its short letter, so one switch serves both spellings. The row of zeros
// ends the table for getopt_long.
constexpr option kLongOptions[] = {
    {"folder", required_argument, nullptr, 'f'},
    {"screen-reader", no_argument, nullptr, 'r'},
    {"more-time", required_argument, nullptr, 't'}, // the factor: 1, 2, 4 or 10
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

CommandLine mistake(std::string what) {
    CommandLine line;
    line.action = CommandLine::Action::mistake;
    line.mistake = std::move(what);
    return line;
}

// What is wrong with a time setting that names no factor.
std::string notAFactor(std::string_view where, std::string_view given) {
    return std::string(where) + " takes 1 (the standard time), 2, 4 or 10, not \"" +
           std::string(given) + "\"";
}

// A new line with the other fields at their defaults: settings read before --help or --version are
// dropped.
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
        // Reset each round, since getopt_long leaves it alone for a short option.
        int longIndex = -1; // set where the option was given by its long name
        const int option =
            ::getopt_long(count, arguments.data(), kShortOptions, kLongOptions, &longIndex);
        if (option == -1) {
            break;
        }
        // Where getopt_long stopped: the argument it has just read.
        const std::string_view last = arguments[static_cast<std::size_t>(optind - 1)];
        switch (option) {
        case 'f':
            // "--folder=" has a value, though an empty one, so it arrives here and not under ':'.
            if (*optarg == '\0') {
                return mistake("--folder needs a folder, not an empty name");
            }
            line.folder = std::filesystem::path(optarg);
            break;
        case 'r':
            line.screenReader = true;
            break;
        case 't':
            line.timeFactor = timeFactorNamed(optarg);
            if (!line.timeFactor) {
                return mistake(notAFactor(longIndex >= 0 ? "--more-time" : "-t", optarg));
            }
            break;
        case 'h':
            // Returning at once leaves later options unread: "--help --bogus" shows the help,
            // while "--bogus --help" is a mistake.
            return acting(CommandLine::Action::help);
        case 'V':
            return acting(CommandLine::Action::version);
        case ':':
            // For a long name optopt holds its letter from the table, so "--more-time" without a
            // value also finds 't' here.
            return mistake(std::string(last) +
                           (optopt == 't' ? " needs a factor: 1, 2, 4 or 10" : " needs a folder"));
        default:
            // A long option is told as written: unknown, or given a value it does not take.
            if (last.starts_with("--") || optopt == 0) {
                return mistake("unknown option " + std::string(last));
            }
            return mistake(std::string("unknown option -") + static_cast<char>(optopt));
        }
    }
    // Once the options are done, optind is at the first argument that is not one; only that one is
    // named.
    if (optind < count) {
        return mistake("unexpected argument " +
                       std::string(arguments[static_cast<std::size_t>(optind)]));
    }
    return line;
}

void takeMoreTimeVariable(CommandLine& line, const char* value) {
    // Tests whether a factor is present, not its size, so "--more-time 1" also overrides the
    // variable.
    if (line.action != CommandLine::Action::play || line.timeFactor || value == nullptr ||
        *value == '\0') {
        return;
    }
    line.timeFactor = timeFactorNamed(value);
    if (!line.timeFactor) {
        // Replaces the whole line, so its folder and screen-reader setting go too.
        line = mistake(notAFactor("VANTABORNE_MORE_TIME", value));
    }
}

std::string usageText() {
    return "Usage: vantaborne [--folder DIR] [--screen-reader] [--more-time FACTOR]\n"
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
           "  -t, --more-time FACTOR  every time limit of a game FACTOR times as long, for\n"
           "                    a player who needs more time: 2, 4 or 10 (1 is the\n"
           "                    standard time; also VANTABORNE_MORE_TIME). For this run\n"
           "                    only: T on the main menu changes the setting the game\n"
           "                    folder keeps. Scores made with more time go into a\n"
           "                    table of their own\n"
           "  -h, --help        show this help and end\n"
           "  -V, --version     show the name and version and end\n"
           "\n"
           "Without --folder the game uses the current directory when it holds monitor.dat,\n"
           "and otherwise the player's own folder, $XDG_DATA_HOME/vantaborne\n"
           "(~/.local/share/vantaborne). See vantaborne(6).\n";
}

std::string versionText() {
    // The literals are joined at compile time, so VANTABORNE_VERSION must be a string literal.
    return "vantaborne (Vantaborne Trivia Game Vol.1) " VANTABORNE_VERSION "\n";
}

} // namespace vantaborne
