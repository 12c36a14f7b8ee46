#include "app/run_in_terminal.hpp"

#include "console/console.hpp"
#include "platform/speaker.hpp"
#include "session/session.hpp"
#include "session/session_builder.hpp"
#include "sound/open_speaker.hpp"
#include "terminal/reading_lines.hpp"
#include "terminal/terminal_platform.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace vantaborne {
namespace {

constexpr const char* kNoMemory = "vantaborne: not enough memory to start the game\n";

int run(Screen first, const std::function<SettledFolder()>& settleFolder, bool readingMode,
        std::optional<int> timeFactor);

void sayNoMemory() noexcept {
    [[maybe_unused]] const ssize_t ignored =
        ::write(STDERR_FILENO, kNoMemory, std::char_traits<char>::length(kNoMemory));
}

[[noreturn]] void endForWantOfMemory() {
    sayNoMemory();
    ::_exit(1);
}

} // namespace

OutOfMemoryAtStart::OutOfMemoryAtStart() : previous_(std::set_terminate(endForWantOfMemory)) {}

OutOfMemoryAtStart::~OutOfMemoryAtStart() {
    std::set_terminate(previous_);
}

int runInTerminal(Screen first, const std::function<SettledFolder()>& settleFolder,
                  bool readingMode, std::optional<int> timeFactor) {
    try {
        return run(first, settleFolder, readingMode, timeFactor);
    } catch (const std::bad_alloc&) {
        // Out of memory before the terminal is taken (a failure while the game runs ends on
        // its error screen). By now standard error is back and the terminal given back; the
        // message takes no memory of its own.
        sayNoMemory();
        return 1;
    }
}

namespace {

// The game folder settled and its volume read, or nothing when the folder cannot be settled
// (said on standard error).
std::optional<SettledFolder> settledFolder(const std::function<SettledFolder()>& settleFolder) {
    try {
        return settleFolder ? settleFolder() : SettledFolder{GameFolder{}, readFolderVolume(".")};
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "vantaborne: %s\n", error.what());
        return std::nullopt;
    }
}

// Whether the folder's own volume is good; its problems are the author's to read, on standard
// error, before the terminal is touched.
bool volumeIsGood(const SessionBuilder& builder) {
    for (const std::string& problem : builder.problems()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    return builder.problems().empty();
}

// How to draw in this terminal, from the environment, terminfo and the locale; nothing when
// the locale's character set cannot show the game's screen (said before the terminal is
// touched).
std::optional<TerminalProfile> profileOfThisTerminal(bool readingMode) {
    const LocaleCharset charset = environmentCharset();
    const CharsetFit fit = charsetFitOf(charset.name, charset.bytesPerCharacter);
    if (fit == CharsetFit::unusable) {
        std::fprintf(stderr,
                     "vantaborne: the locale's character set, %s, cannot show the game's screen; "
                     "start it in a UTF-8 locale (for example LANG=C.UTF-8) or one of one byte a "
                     "character\n",
                     charset.name.c_str());
        return std::nullopt;
    }
    const TerminalEnvironment env = TerminalEnvironment::ofProcess();
    return terminalProfileFor(env, terminfoFacts(env.term), fit, charset.name, readingMode);
}

// What standard error is told of how the run ended, once the terminal is given back (so that
// it comes below the last screen); the run's exit status.
int tellEnd(const RunEnd& end, int errorFd) {
    if (end.endedBy == RunEnded::Reason::unsuitable) {
        ::dprintf(errorFd, "vantaborne: %s\n", end.why.c_str());
    } else if (!end.endedBy && end.failure && !end.shownWhole) {
        // The error screen did not fit the window: its code and meaning said again here. (A
        // lost terminal has no one left to tell.)
        ::dprintf(errorFd, "vantaborne: error %d: %.*s\n", numberOf(*end.failure),
                  static_cast<int>(meaningOf(*end.failure).size()), meaningOf(*end.failure).data());
    }
    return end.status;
}

// Takes the terminal over, runs the game on it to its end and gives it back.
int playInTerminal(SessionBuilder& builder, Screen first, const TerminalProfile& profile,
                   bool readingMode, std::optional<int> timeFactor) {
    // Quiet first, so that a sound library finding no device cannot scribble on the screen:
    // this is the one silencer of standard error, for the whole run, sound included.
    const StderrSilencer quiet;
    const int errorFd = quiet.savedFd() >= 0 ? quiet.savedFd() : STDERR_FILENO;
    std::optional<TerminalPlatform> terminal;
    try {
        terminal.emplace(TerminalPorts{STDIN_FILENO, STDOUT_FILENO, quiet.savedFd(), readingMode},
                         TerminalPlatform::SpeakerOpener(openSpeaker), profile);
    } catch (const std::system_error& error) {
        ::dprintf(errorFd, "vantaborne: cannot take over the terminal: %s\n", error.what());
        return 2;
    }
    // About one display refresh: animation steps closer together than this cannot be seen.
    terminal->limitFrameRate(std::chrono::milliseconds(16));
    RunEnd end;
    {
        std::optional<ReadingTerminal> reading;
        if (readingMode) {
            reading.emplace(*terminal, STDOUT_FILENO);
        }
        Console console(reading ? static_cast<Platform&>(*reading) : *terminal);
        Session session = builder.build(console);
        session.timeFactorGiven = timeFactor;
        end = runGame(session, *terminal, first);
    }
    terminal.reset(); // the terminal given back, so what follows comes below the last screen
    return tellEnd(end, errorFd);
}

int run(Screen first, const std::function<SettledFolder()>& settleFolder, bool readingMode,
        std::optional<int> timeFactor) {
    std::optional<OutOfMemoryAtStart> atStart(std::in_place);
    readingMode =
        readingMode || readingModeFromEnvironment(std::getenv("VANTABORNE_SCREEN_READER"));
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        std::fputs("vantaborne: standard input and output must be a terminal; start the game "
                   "in a terminal window of at least 80 x 25\n",
                   stderr);
        return 2;
    }
    std::optional<SettledFolder> settled = settledFolder(settleFolder);
    if (!settled) {
        return 1;
    }
    SystemFileSystem files;
    SessionBuilder builder(std::move(settled->folder), files, std::move(settled->volume));
    if (!volumeIsGood(builder)) {
        return 1;
    }
    const std::optional<TerminalProfile> profile = profileOfThisTerminal(readingMode);
    if (!profile) {
        return 1;
    }
    atStart.reset(); // from here on standard error is silenced and the terminal soon taken
    return playInTerminal(builder, first, *profile, readingMode, timeFactor);
}

} // namespace

} // namespace vantaborne
