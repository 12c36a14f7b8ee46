#include "app/run_in_terminal.hpp"

#include "console/console.hpp"
#include "platform/speaker.hpp"
#include "session/session.hpp"
#include "session/session_builder.hpp"
#include "sound/open_speaker.hpp"
#include "terminal/reading_lines.hpp"
#include "terminal/terminal_platform.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace vantaborne {
namespace {

// The value of an environment variable; empty when it is not set.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

constexpr const char* kNoMemory = "vantaborne: not enough memory to start the game\n";

int run(Screen first, const std::function<SettledFolder()>& settleFolder, bool readingMode);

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
                  bool readingMode) {
    try {
        return run(first, settleFolder, readingMode);
    } catch (const std::bad_alloc&) {
        // Out of memory before the terminal is taken (a failure while the game runs ends on
        // its error screen). By now standard error is back and the terminal given back; the
        // message takes no memory of its own.
        sayNoMemory();
        return 1;
    }
}

namespace {

int run(Screen first, const std::function<SettledFolder()>& settleFolder, bool readingMode) {
    std::optional<OutOfMemoryAtStart> atStart(std::in_place);
    readingMode =
        readingMode || readingModeFromEnvironment(std::getenv("VANTABORNE_SCREEN_READER"));
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        std::fputs("vantaborne: standard input and output must be a terminal; start the game "
                   "in a terminal window of at least 80 x 25\n",
                   stderr);
        return 2;
    }
    SettledFolder settled;
    try {
        settled =
            settleFolder ? settleFolder() : SettledFolder{GameFolder{}, readFolderVolume(".")};
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "vantaborne: %s\n", error.what());
        return 1;
    }
    // A volume of the folder's own is checked before the terminal is touched: its problems are
    // the author's to read, on standard error.
    SystemFileSystem files;
    SessionBuilder builder(std::move(settled.folder), files, std::move(settled.volume));
    if (!builder.problems().empty()) {
        for (const std::string& problem : builder.problems()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
        }
        return 1;
    }
    // The locale's character set decides how the screen is written; one that cannot show it
    // is said before the terminal is touched.
    const LocaleCharset charset = environmentCharset();
    const CharsetFit fit = charsetFitOf(charset.name, charset.bytesPerCharacter);
    if (fit == CharsetFit::unusable) {
        std::fprintf(stderr,
                     "vantaborne: the locale's character set, %s, cannot show the game's screen; "
                     "start it in a UTF-8 locale (for example LANG=C.UTF-8) or one of one byte a "
                     "character\n",
                     charset.name.c_str());
        return 1;
    }
    const TerminalEnvironment env{environment("TERM"), environment("COLORTERM"),
                                  environment("VANTABORNE_COLORS"), environment("STY"),
                                  environment("TMUX")};
    // The terminfo reader does not check its allocations: short of memory it crashes. It is
    // asked only with room for it, a reserve taken and given back just before (small blocks,
    // which the allocator keeps for the next requests).
    {
        std::array<void*, 6> reserve{};
        for (void*& block : reserve) {
            block = std::malloc(std::size_t{16} * 1024);
        }
        const bool room = std::all_of(reserve.begin(), reserve.end(), [](void* b) { return b; });
        for (void* block : reserve) {
            std::free(block);
        }
        if (!room) {
            throw std::bad_alloc();
        }
    }
    TerminalProfile profile = terminalProfileFor(env, terminfoFacts(env.term), fit, charset.name);
    if (readingMode) {
        // Plain lines: no colours to ask the terminal about, no box to measure, nothing drawn
        // over the window.
        profile.style.depth = ColorDepth::ansi16;
        profile.colorsSettled = true;
        profile.checkWidth = false;
    }
    atStart.reset(); // from here on standard error is silenced and the terminal soon taken
    // Quiet first, so that a sound library finding no device cannot scribble on the screen:
    // this is the one silencer of standard error, for the whole run, sound included.
    const StderrSilencer quiet;
    const int errorFd = quiet.savedFd() >= 0 ? quiet.savedFd() : STDERR_FILENO;
    std::optional<TerminalPlatform> platform;
    try {
        platform.emplace(TerminalPorts{STDIN_FILENO, STDOUT_FILENO, quiet.savedFd(), readingMode},
                         TerminalPlatform::SpeakerOpener(openSpeaker), profile);
    } catch (const std::system_error& error) {
        ::dprintf(errorFd, "vantaborne: cannot take over the terminal: %s\n", error.what());
        return 2;
    }
    // About one display refresh: animation steps closer together than this cannot be seen.
    platform->limitFrameRate(std::chrono::milliseconds(16));
    int status = 0;
    std::optional<ErrorCode> failure;
    try {
        std::optional<ReadingTerminal> reading;
        if (readingMode) {
            reading.emplace(*platform, STDOUT_FILENO);
        }
        Console console(reading ? static_cast<Platform&>(*reading) : *platform);
        Session session = builder.build(console);
        status = runScreens(session, first);
        failure = session.failure;
    } catch (const TerminalLost&) {
        return 1; // the terminal has gone: no one is left to tell
    } catch (const TerminalUnsuitable& unsuitable) {
        platform.reset(); // the terminal given back first, so the message stands below
        ::dprintf(errorFd, "vantaborne: %s\n", unsuitable.what());
        return 1;
    } catch (const QuitFromNotice&) {
        status = 0; // Q in a window too small for the game: the player's way out
    }
    const bool shownWhole = platform->finish();
    platform.reset(); // the terminal given back, so what follows comes below the last screen
    if (failure && !shownWhole) {
        ::dprintf(errorFd, "vantaborne: error %d: %.*s\n", numberOf(*failure),
                  static_cast<int>(meaningOf(*failure).size()), meaningOf(*failure).data());
    }
    return status;
}

} // namespace

} // namespace vantaborne
