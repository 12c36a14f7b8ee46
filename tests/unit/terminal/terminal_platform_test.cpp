#include "pseudo_terminal.hpp"
#include "support/run_ending.hpp"
#include "terminal/terminal_platform.hpp"
#include "terminal_replies.hpp"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace vantaborne {
namespace {

using testing::PseudoTerminal;
using testing::sameSettings;
using namespace std::chrono_literals;
namespace replies = testing::replies;

// A screen with a word on it, to find in the bytes the platform writes.
ScreenBuffer screenWith(std::string_view word, int row) {
    // Rows and columns count from 1, so letter i of the word lands in column 1 + i. The word has
    // to fit in the row, as nothing here cuts it.
    ScreenBuffer screen;
    for (std::size_t i = 0; i < word.size(); ++i) {
        screen.at(row, 1 + static_cast<int>(i)).character = static_cast<std::uint8_t>(word[i]);
    }
    return screen;
}

// A platform on `pty`; without a depth it asks the terminal about colours.
std::unique_ptr<TerminalPlatform> platformOn(const PseudoTerminal& pty,
                                             std::optional<ColorDepth> depth = ColorDepth::ansi16) {
    // The platform works on the pseudo-terminal's descriptor without owning the object, so `pty`
    // must outlive it. The tests declare the pseudo-terminal first, which makes it the last to be
    // destroyed.
    return std::make_unique<TerminalPlatform>(TerminalPorts{pty.program(), pty.program(), -1},
                                              std::make_unique<SilentSpeaker>(), depth);
}

// A terminal's answers about its colours 0 and 1 (the others unanswered), and what sets them
// back: its own values, then a reset of the rest by their indexes.
constexpr std::string_view kOwnColours =
    "\x1b]4;0;rgb:0000/0000/0000\x07\x1b]4;1;rgb:cdcd/0000/0000\x07\x1b[?1;2c";
constexpr std::string_view kOwnColoursSetBack =
    "\x1b]4;0;rgb:0000/0000/0000;1;rgb:cdcd/0000/0000\x07\x1b]104;2;3;4;5;6;7;8;9;10;11;12;13;14;"
    "15\x07";

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The next `count` keys, waiting for them up to a few seconds in all.
std::vector<Key> keysFrom(TerminalPlatform& platform, std::size_t count) {
    std::vector<Key> keys;
    // One deadline covers all the keys, so a missing key costs five seconds at most and shows as a
    // short list. The inner loop takes all that is ready and may go past `count`, so a surplus key
    // shows up as well when the lists are compared.
    const Instant deadline = platform.now() + 5s;
    while (keys.size() < count && platform.now() < deadline) {
        platform.waitForKey(deadline);
        while (const auto key = platform.pollKey()) {
            keys.push_back(*key);
        }
    }
    return keys;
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
    // The cursor to the start of row 25 (a line end there would scroll the window of 25 rows),
    // then in reverse order of the set-up: default colours, wrap on, cursor shown. Nothing
    // clears the last screen.
    EXPECT_EQ(pty.output(), "\x1b[25H\x1b[0m\x1b[?7h\x1b[?25h");
}

// A screen with text on rows 1 to `lastRow`, like the error screen's.
ScreenBuffer screenDownTo(int lastRow) {
    ScreenBuffer screen;
    for (int row = 1; row <= lastRow; ++row) {
        screen.at(row, 1).character = 'T';
    }
    return screen;
}

// The shell's prompt never scrolls the last screen: below it where the window has the rows,
// else where the game leaves nothing below it, else on row 25; the same at a fatal signal.
TEST(TerminalPlatform, LeavesTheShellsPromptWhereItMovesNothing) {
    struct Case {
        const char* what;
        int rows;
        ScreenBuffer screen;
        CursorPosition cursor;
        std::string ending;
    };
    const Case cases[] = {
        {"a full screen, 25 rows", 25, screenDownTo(24), {12, 7}, "\x1b[25H\x1b[0m\x1b[?7h"},
        {"the error screen, 25 rows", 25, screenDownTo(14), {15, 1}, "\x1b[15H\x1b[0m\x1b[?7h"},
        {"a cleared screen, 25 rows", 25, ScreenBuffer(), {1, 1}, "\x1b[H\x1b[0m\x1b[?7h"},
        {"the error screen, 30 rows",
         30,
         screenDownTo(14),
         {15, 1},
         "\x1b[25H\x1b[0m\r\n\x1b[0m\x1b[?7h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PseudoTerminal pty(80, c.rows);
        {
            auto platform = platformOn(pty);
            // The last change on row 2, so that the terminal's cursor is left there.
            ScreenBuffer before = c.screen;
            before.at(2, 70).character = 'x';
            platform->show(before, c.cursor);
            platform->show(c.screen, c.cursor);
            pty.output();
        }
        const std::string end = pty.output();
        EXPECT_TRUE(end.starts_with(c.ending)) << ::testing::PrintToString(end);
    }
}

TEST(TerminalPlatform, MovesTheHiddenCursorToTheGamesCursorOnlyWhereItMatters) {
    PseudoTerminal pty(80, 25);
    {
        auto platform = platformOn(pty);
        pty.output();
        platform->show(screenWith("HELLO", 3), {10, 20});
        EXPECT_TRUE(pty.output().ends_with("\x1b[10;20H"))
            << "the first drawing ends on the bottom row, so the cursor goes to the game's";
        platform->show(screenWith("HELLO", 4), {12, 7});
        const std::string change = pty.output();
        EXPECT_TRUE(contains(change, "HELLO"));
        EXPECT_FALSE(contains(change, "\x1b[12;7H")) << "no cursor move after the drawing";
    }
    EXPECT_TRUE(pty.output().starts_with("\x1b[12H\x1b[0m"))
        << "on the way out, at the start of the game's cursor's row, with nothing below it";
}

TEST(TerminalPlatform, JoinsDrawingsThatComeFasterThanTheFrameInterval) {
    using namespace std::chrono_literals;
    PseudoTerminal pty(80, 25);
    {
        auto platform = platformOn(pty);
        // The interval is long beside the 1 ms pauses below, so that a slow machine still gets
        // through the quick steps before it has passed.
        platform->limitFrameRate(200ms);
        pty.output();
        platform->show(screenWith("ONE", 3), {1, 1});
        EXPECT_TRUE(contains(pty.output(), "ONE")) << "the first drawing goes out at once";
        // This comes well within 200 ms of the first drawing but with no wait in between, so it
        // isn't taken for an animation step.
        platform->show(screenWith("NEW", 3), {1, 1});
        EXPECT_TRUE(contains(pty.output(), "NEW")) << "outside an animation, at once too";
        platform->waitForKey(platform->now() + 1ms); // an animation step's pause
        platform->show(screenWith("TWO", 3), {1, 1});
        platform->waitForKey(platform->now() + 1ms);
        // SIX replaces TWO while both are held back: what is kept is the latest screen, not a
        // queue of them.
        platform->show(screenWith("SIX", 3), {1, 1});
        EXPECT_EQ(pty.output(), "") << "animation steps held back within the interval";
        platform->waitForKey(platform->now() + 1ms);
        EXPECT_EQ(pty.output(), "") << "an animation step's pause ends before the interval";
        // The deadline lies beyond the end of the interval, so the wait itself has to send the
        // held-back drawing, with no further show() to prompt it.
        platform->waitForKey(platform->now() + 300ms); // a wait for a key, past the interval
        const std::string joined = pty.output();
        EXPECT_TRUE(contains(joined, "SIX"));
        EXPECT_FALSE(contains(joined, "TWO")) << "the steps in between are never sent";
        // 250 ms without a drawing outlasts the 200 ms interval, so TEN owes no delay even though
        // a short wait comes before it.
        std::this_thread::sleep_for(250ms);
        platform->waitForKey(platform->now() + 1ms);
        platform->show(screenWith("TEN", 3), {1, 1});
        EXPECT_TRUE(contains(pty.output(), "TEN")) << "after a quiet spell, at once again";
        platform->waitForKey(platform->now() + 1ms);
        // END follows TEN within the interval and is still held back when the block ends, which
        // leaves its sending to the destructor.
        platform->show(screenWith("END", 3), {1, 1});
    }
    EXPECT_TRUE(contains(pty.output(), "END")) << "a held-back drawing is sent on the way out";
}

// Counts the speakers opened and the tones they were given.
struct SpeakerLog {
    int opened = 0;
    int tones = 0;
};
// Keeps a reference to the log, so the log must outlive the speaker. The test declares it before
// the platform that owns the speaker.
struct LoggingSpeaker : Speaker {
    explicit LoggingSpeaker(SpeakerLog& into) : log(into) {}
    void tone(int, Instant, Instant) override { ++log.tones; }
    SpeakerLog& log;
};

TEST(TerminalPlatform, OpensTheSpeakerOnlyOnceTheFirstScreenIsUpAndTheGameWaits) {
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        bool showFirst;
        bool toneFirst;
        int openedAfterWait;
    };
    const Case cases[] = {
        {"a wait after the first screen opens it", true, false, 1},
        {"a wait before any screen leaves it closed", false, false, 0},
        {"a tone before any wait opens it", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PseudoTerminal pty(80, 25);
        SpeakerLog log;
        // This constructor gets a function that makes the speaker instead of a finished one, so
        // the count shows the moment at which the platform calls it.
        TerminalPlatform platform(
            TerminalPorts{pty.program(), pty.program(), -1},
            [&log]() -> std::unique_ptr<Speaker> {
                ++log.opened;
                return std::make_unique<LoggingSpeaker>(log);
            },
            ColorDepth::ansi16);
        EXPECT_EQ(log.opened, 0) << "not while the terminal is taken";
        if (c.showFirst) {
            platform.show(screenWith("TITLE", 1), {1, 1});
            EXPECT_EQ(log.opened, 0) << "not before the screen is out";
        }
        if (c.toneFirst) {
            // A tone can't wait for a later opening: the speaker must be there at once, so this
            // call both opens it and passes the tone on.
            platform.tone(680, platform.now(), 1ms);
            EXPECT_EQ(log.tones, 1);
        }
        platform.waitForKey(platform.now() + 1ms);
        // A second wait shows that the opening isn't repeated: the count is compared after both.
        platform.waitForKey(platform.now() + 1ms);
        EXPECT_EQ(log.opened, c.openedAfterWait);
        // This tone opens the speaker in the second case, where the count was still 0. In the
        // other two it was already 1 and must stay there.
        platform.tone(780, platform.now(), 1ms);
        EXPECT_EQ(log.opened, 1) << "once, for the whole run";
    }
}

TEST(TerminalPlatform, TheSpeakersThreadsLeaveTheGamesSignalsToTheGamesThread) {
    PseudoTerminal pty(80, 25);
    sigset_t heldByTheDevice;
    sigemptyset(&heldByTheDevice);
    // A new thread inherits the signal mask of the thread that starts it. The mask read inside the
    // device's thread therefore shows what the platform had blocked while it opened the speaker.
    TerminalPlatform platform(
        TerminalPorts{pty.program(), pty.program(), -1},
        [&heldByTheDevice]() -> std::unique_ptr<Speaker> {
            // A device's thread, started while the speaker opens, as ALSA's and SDL's are.
            std::thread([&heldByTheDevice] {
                ::pthread_sigmask(SIG_BLOCK, nullptr, &heldByTheDevice);
            }).join();
            return std::make_unique<SilentSpeaker>();
        },
        ColorDepth::ansi16);
    // The speaker opens on first use, so without this tone the function above would not have run
    // and the mask would still be empty.
    platform.tone(440, platform.now(), 10ms);
    // If a device's thread took one of these, the handler would run there and the game's own
    // thread could sleep on in its wait.
    for (const int signal : {SIGTSTP, SIGCONT, SIGWINCH, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        EXPECT_EQ(sigismember(&heldByTheDevice, signal), 1) << strsignal(signal);
    }
    EXPECT_EQ(sigismember(&heldByTheDevice, SIGSEGV), 0) << "a fault still ends the program";
    sigset_t game;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &game);
    EXPECT_EQ(sigismember(&game, SIGTSTP), 0) << "the game's own thread takes them again";
}

TEST(TerminalPlatform, ReadsKeysAsTheyArriveAndDecidesALoneEscapeWithoutAKeyAfterIt) {
    PseudoTerminal pty(80, 25);
    auto platform = platformOn(pty);
    EXPECT_EQ(platform->pollKey(), std::nullopt) << "nothing typed: no key, no waiting";

    // Three keys in five bytes: a letter, the three-byte sequence of the Up arrow, and a return.
    // The return must arrive as 13, not turned into a line feed as a terminal in line mode
    // commonly does.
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
    // A single escape byte might be the start of a sequence like the Up arrow above, so the
    // decoder has to hold it for a moment before it can call it a key.
    platform->waitForKey(deadline);
    EXPECT_LT(platform->now(), deadline);
    EXPECT_EQ(platform->pollKey(), Key::character(27));
}

TEST(TerminalPlatform, AWaitWithNothingTypedEndsAtItsDeadlineAndNotBefore) {
    PseudoTerminal pty(80, 25);
    auto platform = platformOn(pty);
    // A wait of 0 ms has its deadline in the past by the time it is looked at, and must still
    // return normally without a key.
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
    // Raising the signal by hand makes the test independent of whether the pseudo-terminal is this
    // process's controlling terminal. raise() returns after the handler has run, so the next wait
    // already finds the change.
    std::raise(SIGWINCH);
    platform->waitForKey(platform->now() + 1ms);
    EXPECT_TRUE(contains(pty.output(), "HELLO")) << "the game appears without a new show()";

    // One row too few is enough to bring the notice back, and it must give the new size rather
    // than the one from the first notice.
    pty.resize(80, 24);
    std::raise(SIGWINCH);
    platform->waitForKey(platform->now() + 1ms);
    EXPECT_TRUE(contains(pty.output(), "it has 80 x 24"));
}

// Only for a screen of cells: the reading mode's lines need no size.
TEST(TerminalPlatform, AsksForAWindowOf80By25OnlyWhenTheWindowIsSmaller) {
    struct Case {
        int columns, rows;
        std::string request; // empty: none
        bool lines = false;
    };
    const Case cases[] = {
        {80, 24, "\x1b[8;25;80t"},
        {60, 20, "\x1b[8;25;80t"},
        {100, 20, "\x1b[8;25;100t"},
        {70, 40, "\x1b[8;40;80t"},
        {80, 25, ""},
        {120, 50, ""},
        {60, 20, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows) +
                     (c.lines ? ", lines" : ""));
        PseudoTerminal pty(c.columns, c.rows);
        const TerminalPlatform platform(TerminalPorts{pty.program(), pty.program(), -1, c.lines},
                                        std::make_unique<SilentSpeaker>(), ColorDepth::ansi16);
        const std::string start = pty.output();
        if (c.request.empty()) {
            EXPECT_FALSE(contains(start, "\x1b[8;")) << "a window that fits is left as it is";
        } else {
            EXPECT_TRUE(contains(start, c.request));
        }
    }
}

// Waits up to a few seconds for `fd` to have something to read.
bool readable(int fd) {
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, 5000) == 1;
}

// Keys typed just before the game starts are the game's; keys typed into the game that it
// never read are thrown away when it gives the terminal back, so the shell never gets them.
TEST(TerminalPlatform, KeepsKeysTypedBeforeItAndDropsTheUnreadOnesWhenItEnds) {
    PseudoTerminal pty(80, 25);
    pty.type("ab");
    std::string echoed;
    for (int i = 0; i < 5000 && echoed.find("ab") == std::string::npos; ++i) {
        echoed += pty.output(); // the shell's terminal echoes them once it has them
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(echoed, "ab");
    {
        auto platform = platformOn(pty);
        EXPECT_EQ(keysFrom(*platform, 2),
                  (std::vector<Key>{Key::character('a'), Key::character('b')}));
        pty.type("zz");
        ASSERT_TRUE(readable(pty.program())) << "the keys reach the program's end";
    }
    pty.type("\r"); // Enter at the shell's prompt
    ASSERT_TRUE(readable(pty.program()));
    char line[16] = {};
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(std::max<ssize_t>(
                                    0, ::read(pty.program(), line, sizeof line)))),
              "\n")
        << "only the Enter typed after the game";
}

TEST(TerminalPlatform, QInTheSmallWindowNoticeEndsTheGameAndOtherKeysAreDropped) {
    PseudoTerminal pty(80, 24);
    auto platform = platformOn(pty);
    platform->show(screenWith("HELLO", 2), {1, 1});
    const std::string notice = pty.output();
    EXPECT_TRUE(contains(notice, "Press Q to quit (or Ctrl-C)."));
    pty.type("k");
    platform->waitForKey(platform->now() + 1s);
    EXPECT_EQ(platform->pollKey(), std::nullopt) << "the game cannot be seen: no key of it";
    for (const char* quit : {"q", "Q"}) {
        pty.type(quit);
        EXPECT_EQ(testing::runEndingOf([&] {
                      platform->waitForKey(platform->now() + 1s);
                      platform->pollKey();
                  }),
                  RunEnded::Reason::quit)
            << quit;
    }

    pty.resize(80, 25);
    std::raise(SIGWINCH);
    pty.type("q");
    platform->waitForKey(platform->now() + 1s);
    EXPECT_EQ(platform->pollKey(), Key::character('q')) << "with the game shown, q is the game's";
}

// The notice is a pause: the game's clock stands still while it is up, a wait for a deadline
// does not end at it, and the clock goes on from where it stood once the window is large
// enough again.
TEST(TerminalPlatform, TheGamesClockStandsStillWhileTheNoticeIsUp) {
    PseudoTerminal pty(80, 25);
    auto platform = platformOn(pty);
    platform->show(screenWith("HELLO", 2), {1, 1});
    const auto steady = [] { return std::chrono::steady_clock::now(); };
    const auto pauseBegan = steady();
    const Instant before = platform->now();
    pty.resize(80, 24);
    std::raise(SIGWINCH);
    platform->waitForKey(before + 1ms); // the notice goes up, and the wait ends on the signal
    ASSERT_TRUE(contains(pty.output(), "Please make this window larger."));
    const Instant frozen = platform->now();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(platform->now(), frozen);
    pty.type("1");
    platform->waitForKey(frozen + 1ms); // ends on the key, which is dropped: not on time
    EXPECT_EQ(platform->pollKey(), std::nullopt);
    EXPECT_EQ(platform->now(), frozen);
    pty.resize(80, 25);
    std::raise(SIGWINCH);
    platform->waitForKey(platform->now());
    const auto pauseEnded = steady();
    const Instant after = platform->now();
    EXPECT_GE(after, frozen);
    EXPECT_LE(after - before, std::chrono::duration_cast<Instant>(pauseEnded - pauseBegan) - 100ms)
        << "the 100 ms behind the notice are not on the game's clock";
}

// Every time the window becomes too small the size request goes out again, and the notice says
// how this terminal gets its rows where the game can tell.
TEST(TerminalPlatform, AsksForTheRowsAgainAndSaysHowThisTerminalGetsThem) {
    PseudoTerminal pty(80, 25);
    auto platform = platformOn(pty, std::nullopt);
    platform->show(screenWith("HELLO", 2), {1, 1});
    pty.output();
    pty.resize(80, 24);
    std::raise(SIGWINCH);
    platform->waitForKey(platform->now() + 1ms);
    const std::string shrunk = pty.output();
    EXPECT_TRUE(contains(shrunk, "\x1b[8;25;80t")) << "asked again after the shrink";
    EXPECT_FALSE(contains(shrunk, "allowWindowOps")) << "not yet known to be xterm";
    pty.type("\x1bP>|XTerm(379)\x1b\\\x1b[?64;1c");
    platform->waitForKey(platform->now() + 50ms);
    EXPECT_TRUE(contains(pty.output(), "allowWindowOps")) << "xterm keeps its size unless allowed";
    platform.reset();

    TerminalProfile inTmux;
    inTmux.colorsSettled = true;
    inTmux.named = TerminalName::tmux;
    PseudoTerminal pane(80, 24);
    auto inPane =
        std::make_unique<TerminalPlatform>(TerminalPorts{pane.program(), pane.program(), -1},
                                           std::make_unique<SilentSpeaker>(), inTmux);
    inPane->show(screenWith("HELLO", 2), {1, 1});
    EXPECT_TRUE(contains(pane.output(), "set status off")) << "tmux's status line takes a row";
}

// A screen with words on rows 2 and 22, one of them past column 60.
ScreenBuffer screenWithFarWords() {
    // In row 2 the far word covers columns 65 to 71, in row 22 columns 1 to 7. A window of 60
    // columns cuts off the first and one of 20 rows the second.
    ScreenBuffer screen = screenWith("HELLO", 2);
    const std::string_view far = "FARAWAY";
    for (std::size_t i = 0; i < far.size(); ++i) {
        screen.at(2, 65 + static_cast<int>(i)).character = static_cast<std::uint8_t>(far[i]);
        screen.at(22, 1 + static_cast<int>(i)).character = static_cast<std::uint8_t>(far[i]);
    }
    return screen;
}

TEST(TerminalPlatform, FinishingLeavesTheLastScreenAsFarAsTheWindowGoes) {
    struct Case {
        int columns;
        int rows;
        bool whole;
    };
    const Case cases[] = {{80, 25, true}, {60, 20, false}, {80, 24, false}, {100, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        PseudoTerminal pty(c.columns, c.rows);
        auto platform = platformOn(pty);
        platform->show(screenWithFarWords(), {3, 1});
        pty.output();
        EXPECT_EQ(platform->finish(), c.whole);
        const std::string last = pty.output();
        // The cursor ends at the start of the last row the screen stands on, and a line end
        // follows it wherever it scrolls nothing of the screen (not in a window of 25 rows).
        const std::string lastRow = std::to_string(std::min(c.rows, 25));
        const std::string lineEnd = c.rows == 25 ? "" : "\x1b[0m\r\n";
        EXPECT_TRUE(last.ends_with("\x1b[" + lastRow + "H" + lineEnd) ||
                    last.ends_with("\x1b[" + lastRow + ";1H" + lineEnd))
            << last.substr(last.size() > 20 ? last.size() - 20 : 0);
        if (c.whole) {
            EXPECT_FALSE(contains(last, "HELLO")) << "a screen shown whole is left as it is";
        } else {
            EXPECT_TRUE(contains(last, "HELLO")) << "the notice gives way to the screen";
            EXPECT_EQ(contains(last, "FARAWAY"), c.columns >= 80 && c.rows >= 22);
        }
        EXPECT_EQ(platform->finish(), c.whole) << "a second call tells the same";
        EXPECT_EQ(pty.output(), "") << "and shows nothing";
    }
}

TEST(TerminalPlatform, AsksAboutColoursOnlyWhenNotToldAndSwitchesWhenTheTerminalShowsThem) {
    {
        PseudoTerminal pty(80, 25);
        auto platform = platformOn(pty);
        EXPECT_FALSE(contains(pty.output(), "\x1bP$qm")) << "told: no question";
        // With no question out, ESC P is Escape and P typed together (Alt-Shift-P).
        pty.type("\x1bPa");
        EXPECT_EQ(keysFrom(*platform, 3),
                  (std::vector<Key>{Key::character(27), Key::character('P'), Key::character('a')}));
    }
    struct Case {
        const char* name;
        std::string_view reply;
        bool exact;
    };
    // Both replies end in an answer of the form ESC [ ? ... c, which tells the platform that
    // nothing more is to come. The first also carries a rendition report that still holds the
    // exact colour 170, 85, 0.
    const Case cases[] = {
        {"the colour kept", "\x1bP1$r0;38:2::170:85:0m\x1b\\\x1b[?64;1c", true},
        {"no rendition reply", "\x1b[?1;2c", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PseudoTerminal pty(80, 25);
        auto platform = platformOn(pty, std::nullopt);
        const std::string start = pty.output();
        const auto asked = start.find(sequences::kTrueColorQuestion);
        // npos is the largest value of its type and would pass the comparison below, so a missing
        // question has to stop the test here.
        ASSERT_NE(asked, std::string::npos);
        EXPECT_GT(asked, start.find("\x1b[?25l")) << "asked in raw mode, so no reply is echoed";
        platform->show(screenWith("HELLO", 3), {1, 1});
        EXPECT_FALSE(contains(pty.output(), "38;2;")) << "the first drawing waits for nothing";

        pty.type(c.reply);
        platform->waitForKey(platform->now() + 50ms);
        EXPECT_EQ(platform->pollKey(), std::nullopt) << "a reply is no key";
        const std::string after = pty.output();
        EXPECT_EQ(contains(after, "38;2;") && contains(after, "HELLO"), c.exact)
            << "drawn again in the exact palette";
        // Without an exact colour nothing at all may be written: the screen already stands as it
        // should, and a second drawing would be waste.
        EXPECT_EQ(after.empty(), !c.exact);

        // The answer is in: no reply is to come, so ESC P is keys again, none of them lost.
        pty.type("\x1bPa");
        EXPECT_EQ(keysFrom(*platform, 3),
                  (std::vector<Key>{Key::character(27), Key::character('P'), Key::character('a')}));
    }
}

TEST(TerminalPlatform, ARunThatEndsAtOnceStillReadsTheColourAnswerBeforeTheShellCan) {
    PseudoTerminal pty(80, 25);
    std::thread answer;
    {
        auto platform = platformOn(pty, std::nullopt);
        // The platform's block ends at once while this thread still sleeps, so the destructor has
        // to wait for the answer and read it. The thread is declared outside the block so that it
        // can be joined afterwards.
        answer = std::thread([&pty] {
            std::this_thread::sleep_for(30ms); // the answer comes after the program is done
            pty.type("\x1b[?62;22c");
        });
    }
    answer.join();
    // Whatever is left in the terminal's input would be read by the shell.
    termios waiting = pty.settings();
    // The reply has no line end, so in line mode a read would block instead of showing it. With
    // VMIN 0 and VTIME 2 the read returns 0 after 0.2 seconds without input, which is the result
    // wanted below.
    waiting.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    waiting.c_cc[VMIN] = 0;
    waiting.c_cc[VTIME] = 2; // tenths of a second
    ::tcsetattr(pty.program(), TCSANOW, &waiting);
    char left[64];
    EXPECT_EQ(::read(pty.program(), left, sizeof left), 0);
}

TEST(TerminalPlatform, AfterAContinueTakesTheTerminalAgainAndRepaintsEverything) {
    PseudoTerminal pty(80, 25);
    const termios cooked = pty.settings();
    auto platform = platformOn(pty);
    platform->show(screenWith("HELLO", 7), {1, 1});
    // After the same screen twice there is no difference left to draw. HELLO can appear below only
    // if the platform discards what it believes is on the screen.
    platform->show(screenWith("HELLO", 7), {1, 1});
    pty.output();

    // What a stop leaves: the shell's settings back in force, the screen unknown.
    ::tcsetattr(pty.program(), TCSANOW, &cooked);
    // SIGCONT runs its handler even in a process that was not stopped, so the return from a stop
    // can be played without stopping the test.
    std::raise(SIGCONT);
    platform->waitForKey(platform->now() + 1ms);
    EXPECT_EQ(pty.settings().c_lflag & (ICANON | ECHO), 0u) << "raw mode again";
    const std::string repaint = pty.output();
    EXPECT_TRUE(contains(repaint, "\x1b[?25l"));
    EXPECT_TRUE(contains(repaint, "\x1b[2J"));
    EXPECT_TRUE(contains(repaint, "HELLO")) << "an unchanged screen is drawn again";
}

TEST(TerminalPlatform, ForTheReadingModeKeepsTheWindowTheCursorAndWrapThroughAStopAndResize) {
    PseudoTerminal pty(80, 25);
    const termios cooked = pty.settings();
    {
        // The fourth port value, true, selects the reading mode, in which lines are written in the
        // ordinary way and no screen is drawn.
        TerminalPlatform platform(TerminalPorts{pty.program(), pty.program(), -1, true},
                                  std::make_unique<SilentSpeaker>(), ColorDepth::ansi16);
        EXPECT_EQ(pty.settings().c_lflag & (ICANON | ECHO), 0u) << "raw mode all the same";
        const std::string start = pty.output();
        EXPECT_EQ(start, "\x1b[?25h\x1b[?7h") << "cursor shown, wrap on, the window untouched";

        ::tcsetattr(pty.program(), TCSANOW, &cooked);
        std::raise(SIGCONT);
        pty.resize(100, 30);
        platform.waitForKey(platform.now() + 1ms);
        EXPECT_EQ(pty.settings().c_lflag & (ICANON | ECHO), 0u) << "raw mode again";
        const std::string again = pty.output();
        EXPECT_FALSE(contains(again, "\x1b[2J")) << "the lines written are not cleared";
        EXPECT_FALSE(contains(again, "\x1b[?25l"));
        EXPECT_FALSE(contains(again, "\x1b[?7l"));
    }
    EXPECT_TRUE(sameSettings(pty.settings(), cooked));
    // No move to row 25 here, unlike the ending after a drawn screen: the cursor already stands
    // behind the last line written.
    EXPECT_EQ(pty.output(), "\x1b[0m\r\n") << "a line end after the last line";
}

TEST(TerminalPlatform, AHungUpTerminalEndsTheWaitInsteadOfSpinning) {
    PseudoTerminal pty(80, 25);
    auto platform = platformOn(pty);
    pty.hangUp();
    EXPECT_EQ(testing::runEndingOf([&] { platform->waitForKey(std::nullopt); }),
              RunEnded::Reason::lost);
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
// Each call keeps 4096 bytes of stack in use through a volatile array, so a stack of 8 MiB runs
// out after about 2000 calls. The addition after the inner call keeps it from being turned into a
// loop, and the volatile `deeper` keeps the compiler from assuming that the recursion has no end.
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
    // A plain function pointer: the lambdas in the table capture nothing and so convert to it.
    void (*die)();
};
// These run through signal handlers or std::terminate, where no destructor gives the terminal
// back. For the stack overflow the handler also needs a stack of its own, as the ordinary one has
// no room left.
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
        // The cursor where the shell's prompt moves nothing: below the game's text, with no
        // line end in a window of 25 rows; below the screen in a taller one.
        EXPECT_TRUE(output.ends_with("\x1b[?25h\x1b[2H")) << death.name;
    }
    PseudoTerminal tall(80, 30);
    EXPECT_EXIT(
        {
            auto platform = platformOn(tall);
            platform->show(screenWith("HELLO", 1), {2, 1});
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    const std::string tallEnd = tall.output();
    // (The settings are back by then: the terminal adds its own return to the line feed.)
    EXPECT_TRUE(tallEnd.ends_with("\x1b[?25h\x1b[25H\r\r\n")) << ::testing::PrintToString(tallEnd);
}

TEST(TerminalPlatformDeathTest, TheReadingModesLinesKeepTheirCursorAtAFatalEnding) {
    GTEST_FLAG_SET(death_test_style, "fast");
    // With 40 rows a move to row 25 would be a real jump into the middle of the window, so a wrong
    // one would show in the output.
    PseudoTerminal pty(80, 40);
    EXPECT_EXIT(
        {
            TerminalPlatform platform(TerminalPorts{pty.program(), pty.program(), -1, true},
                                      std::make_unique<SilentSpeaker>(), ColorDepth::ansi16);
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    const std::string output = pty.output();
    EXPECT_TRUE(contains(output, "\x1b[?25h")) << "the terminal given back";
    EXPECT_FALSE(contains(output, "\x1b[25H")) << "the lines end where the cursor is";
    EXPECT_FALSE(contains(output, "\x1b[8;")) << "no window size asked for lines";
}

// A library that caught SIGINT, SIGTERM or SIGHUP before the terminal was set up (to post a quit
// event, say) must not keep Ctrl-C from ending the program.
void swallow(int) {}

TEST(TerminalPlatformDeathTest, AnEndingSignalEndsTheProgramWhateverCaughtItBefore) {
    GTEST_FLAG_SET(death_test_style, "fast");
    // Each signal gets a new pseudo-terminal and a new child, so handlers installed for one don't
    // carry over to the next.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        PseudoTerminal pty(80, 25);
        // The order matters: the swallowing handler is in place before the platform is made. If it
        // were kept or called in the end, raise() would return, the child would exit with 0 and
        // the condition would fail.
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

namespace vantaborne {
namespace {

// Takes a finished profile, so a test can set one property by itself without going through
// environment or terminfo.
std::unique_ptr<TerminalPlatform> platformWith(const PseudoTerminal& pty,
                                               const TerminalProfile& profile) {
    return std::make_unique<TerminalPlatform>(TerminalPorts{pty.program(), pty.program(), -1},
                                              std::make_unique<SilentSpeaker>(), profile);
}

// The width is asked before anything is cleared: a terminal that shows box-drawing characters
// two columns wide keeps what it showed (the player's lines, the message coming below them),
// and the run ends before anything is drawn. An answer that comes only after the first drawing
// still ends it, the broken screen cleared.
TEST(TerminalPlatform, EndsTheRunWhereBoxCharactersAreTwoColumnsWide) {
    TerminalProfile profile;
    profile.colorsSettled = true;
    profile.checkWidth = true;
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        PseudoTerminal pty(80, 25);
        pty.type(wide ? "\x1b[1;3R\x1b[?64;1c" : "\x1b[1;2R\x1b[?64;1c");
        auto platform = platformWith(pty, profile);
        const std::string start = pty.output();
        EXPECT_TRUE(contains(start, "\r\xe2\x94\x80\x1b[6n\r  \r\x1b[c")) << "asked";
        EXPECT_EQ(contains(start, "\x1b[2J"), !wide) << "cleared only for a terminal that fits";
        platform->show(screenWith("HELLO", 3), {1, 1});
        if (wide) {
            EXPECT_EQ(testing::runEndingOf([&] { platform->waitForKey(platform->now() + 50ms); }),
                      RunEnded::Reason::unsuitable);
            EXPECT_FALSE(contains(pty.output(), "HELLO")) << "nothing drawn";
        } else {
            platform->waitForKey(platform->now() + 50ms);
            EXPECT_EQ(platform->pollKey(), std::nullopt);
            EXPECT_TRUE(contains(pty.output(), "HELLO"));
        }
    }
    PseudoTerminal late(80, 25);
    auto platform = platformWith(late, profile); // no answer within its second
    EXPECT_TRUE(contains(late.output(), "\x1b[2J"));
    platform->show(screenWith("HELLO", 3), {1, 1});
    late.type("\x1b[1;3R\x1b[?64;1c");
    EXPECT_EQ(testing::runEndingOf([&] { platform->waitForKey(platform->now() + 1s); }),
              RunEnded::Reason::unsuitable);
    EXPECT_TRUE(contains(late.output(), "\x1b[2J")) << "the broken screen cleared";
}

// Where the width is asked, the answers may all be in before the platform is made; a run that
// then ends at once (the error screen) still acts on them: its last screen in 24-bit colour.
TEST(TerminalPlatform, AnswersInBeforeTheFirstScreenAreActedOnThoughTheRunEndsAtOnce) {
    TerminalProfile profile;
    profile.checkWidth = true;
    PseudoTerminal pty(80, 25);
    pty.type(testing::replies::kXterm);
    {
        auto platform = platformWith(pty, profile);
        platform->show(screenWith("HELLO", 3), {4, 1});
        pty.output();
    }
    const std::string end = pty.output();
    EXPECT_TRUE(contains(end, "38;2;") && contains(end, "HELLO")) << "drawn again exactly";
}

// Where the terminal shows SGR 5 as a steady background (rxvt-unicode), a blinking cell is
// drawn without it, in its own colours.
TEST(TerminalPlatform, LeavesBlinkOutWhereTheTerminalShowsItAsABackground) {
    ScreenBuffer screen;
    screen.at(3, 1) = Cell{'X', 0x84}; // blinking red on black
    const std::string urxvt = "\x1b[>85;95;0c\x1b[?1;2c" + std::string(kOwnColours);
    for (const std::string_view reply :
         {std::string_view(replies::kXterm), std::string_view(urxvt)}) {
        PseudoTerminal pty(80, 25);
        auto platform = platformOn(pty, std::nullopt);
        pty.type(reply);
        platform->waitForKey(platform->now() + 50ms);
        pty.output();
        platform->show(screen, {4, 1});
        platform->show(screenWith("HELLO", 9), {4, 1});
        platform->show(screen, {4, 1});
        const std::string drawn = pty.output();
        const bool isUrxvt = reply == urxvt;
        EXPECT_EQ(contains(drawn, "\x1b[5;") || contains(drawn, "[5m"), !isUrxvt)
            << (isUrxvt ? "rxvt-unicode" : "xterm") << ": " << ::testing::PrintToString(drawn);
    }
}

TEST(TerminalPlatform, AsksNoControlStringWhereTheTerminalWouldPrintIt) {
    TerminalProfile profile;
    profile.askRendition = false;
    PseudoTerminal pty(80, 25);
    auto platform = platformWith(pty, profile);
    const std::string start = pty.output();
    // ESC P opens a control string, which is how the rendition would be asked for. The identity
    // questions below do without one.
    EXPECT_FALSE(contains(start, "\x1bP")) << "no control string";
    EXPECT_TRUE(contains(start, "\x1b[>c\x1b[>0q\x1b[c")) << "the identity is still asked";
}

TEST(TerminalPlatform, FollowsWhatTheTerminalSaysItIs) {
    struct Case {
        const char* terminal;
        std::string_view reply;
        bool redrawnExactly;
        bool paletteLoaded;
        TerminalName name;
    };
    const Case cases[] = {
        {"VTE 0.70", "\x1bP0$r\x1b\\\x1b[>65;7006;1c\x1b[?65;1;9c", true, false, TerminalName::vte},
        {"rxvt-unicode", "\x1b[>85;95;0c\x1b[?1;2c", false, true, TerminalName::urxvt},
        {"mlterm", "\x1bP1$r0m\x1b\\\x1b[>24;279;0c\x1b[?63;1c", false, true, TerminalName::mlterm},
        {"tmux", "\x1b[>84;0;0c\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c", false, false, TerminalName::tmux},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminal);
        PseudoTerminal pty(80, 25);
        {
            auto platform = platformOn(pty, std::nullopt);
            platform->show(screenWith("HELLO", 3), {1, 1});
            pty.output();
            pty.type(c.reply);
            platform->waitForKey(platform->now() + 50ms);
            std::string after = pty.output();
            if (c.paletteLoaded) {
                // No reset gives its colours back: they are asked for first, then the PC's go in.
                EXPECT_TRUE(contains(after, "\x1b]4;0;?\x07\x1b]4;1;?\x07")) << "asked";
                EXPECT_FALSE(contains(after, "\x1b]4;0;rgb:00/00/00")) << "not before the answer";
                pty.type(kOwnColours);
                platform->waitForKey(platform->now() + 50ms);
                after += pty.output();
            }
            EXPECT_EQ(contains(after, "38;2;") && contains(after, "HELLO"), c.redrawnExactly);
            EXPECT_EQ(contains(after, "\x1b]4;0;rgb:00/00/00"), c.paletteLoaded);
            EXPECT_EQ(platform->terminal().name, c.name) << "named once its answers are in";
        }
        const std::string end = pty.output();
        EXPECT_EQ(contains(end, kOwnColoursSetBack), c.paletteLoaded) << "its own colours set back";
        EXPECT_FALSE(contains(end, "\x1b]104\x07")) << "never the bare reset";
    }
}

} // namespace
} // namespace vantaborne

namespace vantaborne {
namespace {

// A loaded palette is given back on the paths that never unwind too, and only where it was
// loaded; the reset also puts the ordinary character set back.
TEST(TerminalPlatformDeathTest, AFatalSignalGivesTheTerminalItsOwnPaletteBack) {
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case {
        const char* terminal;
        std::string_view reply;
        bool loaded;
    };
    const std::string urxvt = "\x1b[>85;95;0c\x1b[?1;2c" + std::string(kOwnColours);
    const std::string mlterm =
        "\x1bP1$r0m\x1b\\\x1b[>24;279;0c\x1b[?63;1c" + std::string(kOwnColours);
    const Case cases[] = {
        {"rxvt-unicode", urxvt, true},
        {"mlterm", mlterm, true},
        {"tmux", "\x1b[>84;0;0c\x1b[?1;2c", false},
    };
    for (const Case& c : cases) {
        PseudoTerminal pty(80, 25);
        pty.type(c.reply); // already waiting when the game reads its first keys
        EXPECT_EXIT(
            {
                auto platform = platformOn(pty, std::nullopt);
                platform->show(screenWith("HELLO", 1), {2, 1});
                platform->waitForKey(platform->now() + 50ms);
                std::raise(SIGTERM);
            },
            [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }, "")
            << c.terminal;
        const std::string output = pty.output();
        const auto load = output.find("\x1b]4;0;");
        EXPECT_EQ(load != std::string::npos, c.loaded) << c.terminal;
        const auto reset = output.rfind(kOwnColoursSetBack);
        EXPECT_EQ(reset != std::string::npos && reset > load, c.loaded) << c.terminal;
        EXPECT_NE(output.rfind("\x18\x1b(B\x1b[0m"), std::string::npos) << c.terminal;
    }
}

} // namespace
} // namespace vantaborne
