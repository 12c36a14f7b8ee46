#include "pseudo_terminal.hpp"
#include "terminal/terminal_lost.hpp"
#include "terminal/terminal_platform.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>

namespace vantaborne {
namespace {

using testing::PseudoTerminal;
using testing::sameSettings;
using namespace std::chrono_literals;

// A screen with a word on it, to find in the bytes the platform writes.
ScreenBuffer screenWith(std::string_view word, int row) {
    ScreenBuffer screen;
    for (std::size_t i = 0; i < word.size(); ++i) {
        screen.at(row, 1 + static_cast<int>(i)).character = static_cast<std::uint8_t>(word[i]);
    }
    return screen;
}

std::unique_ptr<TerminalPlatform> platformOn(const PseudoTerminal& pty) {
    return std::make_unique<TerminalPlatform>(TerminalPorts{pty.program(), pty.program(), -1},
                                              std::make_unique<SilentSpeaker>(),
                                              ColorDepth::ansi16);
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

TEST(TerminalPlatform, TakesTheTerminalAndGivesItBackExactly) {
    PseudoTerminal pty(80, 25);
    const termios before = pty.settings();
    {
        auto platform = platformOn(pty);
        const termios during = pty.settings();
        EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
        const std::string start = pty.output();
        EXPECT_TRUE(contains(start, "\x1b[?25l")) << "cursor hidden";
        EXPECT_TRUE(contains(start, "\x1b[?7l")) << "automatic wrap off";
        EXPECT_FALSE(contains(start, "\x1b[?1049h")) << "the normal screen, not the alternate";
        platform->show(screenWith("HELLO", 3), {3, 6});
        EXPECT_TRUE(contains(pty.output(), "HELLO"));
    }
    EXPECT_TRUE(sameSettings(pty.settings(), before));
    // In reverse order of the set-up: default colours and a line end after the final cursor,
    // wrap on, cursor shown; nothing clears the last screen.
    EXPECT_EQ(pty.output(), "\x1b[0m\r\n\x1b[?7h\x1b[?25h");
}

TEST(TerminalPlatform, ReadsKeysAsTheyArriveAndDecidesALoneEscapeWithoutAKeyAfterIt) {
    PseudoTerminal pty(80, 25);
    auto platform = platformOn(pty);
    EXPECT_EQ(platform->pollKey(), std::nullopt) << "nothing typed: no key, no waiting";

    pty.type("a\x1b[A\r");
    platform->waitForKey(platform->now() + 5s);
    EXPECT_EQ(platform->pollKey(), Key::character('a'));
    EXPECT_EQ(platform->pollKey(), Key::extended(scan::kUp));
    EXPECT_EQ(platform->pollKey(), Key::character(13));
    EXPECT_EQ(platform->pollKey(), std::nullopt);

    // A lone Escape: the wait ends once the decoder gives up on a sequence, well before the
    // deadline.
    const Instant deadline = platform->now() + 5s;
    pty.type("\x1b");
    platform->waitForKey(deadline);
    EXPECT_LT(platform->now(), deadline);
    EXPECT_EQ(platform->pollKey(), Key::character(27));
}

TEST(TerminalPlatform, AWaitWithNothingTypedEndsAtItsDeadlineAndNotBefore) {
    PseudoTerminal pty(80, 25);
    auto platform = platformOn(pty);
    for (const auto wait : {0ms, 1ms, 30ms}) {
        const Instant deadline = platform->now() + wait;
        platform->waitForKey(deadline);
        EXPECT_GE(platform->now(), deadline);
        EXPECT_EQ(platform->pollKey(), std::nullopt);
    }
}

TEST(TerminalPlatform, ASmallWindowGetsTheNoticeUntilItIsLargeEnough) {
    PseudoTerminal pty(60, 20);
    auto platform = platformOn(pty);
    pty.output();
    platform->show(screenWith("HELLO", 2), {1, 1});
    const std::string notice = pty.output();
    EXPECT_TRUE(contains(notice, "Please make this window larger."));
    EXPECT_FALSE(contains(notice, "HELLO"));

    pty.resize(80, 25);
    std::raise(SIGWINCH);
    platform->waitForKey(platform->now() + 1ms);
    EXPECT_TRUE(contains(pty.output(), "HELLO")) << "the game appears without a new show()";

    pty.resize(80, 24);
    std::raise(SIGWINCH);
    platform->waitForKey(platform->now() + 1ms);
    EXPECT_TRUE(contains(pty.output(), "it has 80 x 24"));
}

TEST(TerminalPlatform, AfterAContinueTakesTheTerminalAgainAndRepaintsEverything) {
    PseudoTerminal pty(80, 25);
    const termios cooked = pty.settings();
    auto platform = platformOn(pty);
    platform->show(screenWith("HELLO", 7), {1, 1});
    platform->show(screenWith("HELLO", 7), {1, 1});
    pty.output();

    // What a stop leaves: the shell's settings back in force, the screen unknown.
    ::tcsetattr(pty.program(), TCSANOW, &cooked);
    std::raise(SIGCONT);
    platform->waitForKey(platform->now() + 1ms);
    EXPECT_EQ(pty.settings().c_lflag & (ICANON | ECHO), 0u) << "raw mode again";
    const std::string repaint = pty.output();
    EXPECT_TRUE(contains(repaint, "\x1b[?25l"));
    EXPECT_TRUE(contains(repaint, "\x1b[2J"));
    EXPECT_TRUE(contains(repaint, "HELLO")) << "an unchanged screen is drawn again";
}

TEST(TerminalPlatform, AHungUpTerminalEndsTheWaitInsteadOfSpinning) {
    PseudoTerminal pty(80, 25);
    auto platform = platformOn(pty);
    pty.hangUp();
    EXPECT_THROW(platform->waitForKey(std::nullopt), TerminalLost);
}

[[noreturn]] void throwSomething() {
    throw std::runtime_error("uncaught");
}
// An exception that nothing catches: std::terminate, as when it leaves main().
void throwUncaught() noexcept {
    throwSomething();
}

// Calls itself until the stack runs out.
volatile bool deeper = true;
int overflowTheStack(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (!deeper) {
        return frame[0];
    }
    return overflowTheStack(depth + 1) + frame[0];
}

// The ways a program dies without unwinding, each in a child process.
struct Death {
    const char* name;
    void (*die)();
};
const Death kDeaths[] = {
    {"SIGINT", [] { std::raise(SIGINT); }},
    {"SIGTERM", [] { std::raise(SIGTERM); }},
    {"SIGHUP", [] { std::raise(SIGHUP); }},
    {"SIGQUIT", [] { std::raise(SIGQUIT); }},
    {"abort", [] { std::abort(); }},
    {"segmentation fault",
     [] {
         // A page that may not be touched: a true fault, which no sanitizer sees coming.
         void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
         *static_cast<volatile int*>(page) = 1;
     }},
    {"uncaught exception", throwUncaught},
    {"stack overflow", [] { overflowTheStack(0); }},
};

TEST(TerminalPlatformDeathTest, EveryFatalEndingGivesTheTerminalBack) {
    // Forked, not re-run: the child must write to this very pseudo-terminal.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const Death& death : kDeaths) {
        PseudoTerminal pty(80, 25);
        const termios before = pty.settings();
        EXPECT_EXIT(
            {
                auto platform = platformOn(pty);
                platform->show(screenWith("HELLO", 1), {2, 1});
                death.die();
            },
            [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }, "")
            << death.name;
        EXPECT_TRUE(sameSettings(pty.settings(), before)) << death.name;
        const std::string output = pty.output();
        const auto drawn = output.find("HELLO");
        const auto reset = output.rfind("\x1b[?25h");
        ASSERT_NE(drawn, std::string::npos) << death.name;
        EXPECT_TRUE(reset != std::string::npos && reset > drawn) << death.name;
        EXPECT_TRUE(contains(output.substr(drawn), "\x1b[?7h")) << death.name;
    }
}

// A library that caught SIGINT, SIGTERM or SIGHUP before the terminal was set up (to post a quit
// event, say) must not keep Ctrl-C from ending the program.
void swallow(int) {}

TEST(TerminalPlatformDeathTest, AnEndingSignalEndsTheProgramWhateverCaughtItBefore) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        PseudoTerminal pty(80, 25);
        EXPECT_EXIT(
            {
                std::signal(signal, swallow);
                auto platform = platformOn(pty);
                std::raise(signal);
                std::exit(0);
            },
            ::testing::KilledBySignal(signal), "")
            << "signal " << signal;
    }
}

} // namespace
} // namespace vantaborne
