/*
 * Feeds a made-up cooked terminal through rawModeOf and checks the flags and control characters
 * that come back, without opening a real terminal. The window tests do the same for sizes: which
 * ones hold the game, and what the notice says in those that do not.
 */
#include "terminal/raw_mode.hpp"
#include "terminal/window_size.hpp"

#include <gtest/gtest.h>

namespace vantaborne {
namespace {

// A terminal as a shell leaves it: cooked, echoing, translating, with flow control.
termios cookedTerminal() {
    termios t{};
    t.c_iflag = ICRNL | IXON | BRKINT | IUTF8;
    t.c_oflag = OPOST | ONLCR;
    // Seven bits with parity, and VMIN and VTIME above zero below, are there so that the checks
    // for eight bits, no parity and zeros pass only if rawModeOf changes them.
    t.c_cflag = CS7 | PARENB | CREAD | B38400;
    t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL;
    t.c_cc[VINTR] = 3;
    t.c_cc[VSUSP] = 26;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 5;
    return t;
}

TEST(RawMode, TurnsOffEverythingThatWouldChangeOrHoldBackKeyBytes) {
    const termios raw = rawModeOf(cookedTerminal());
    struct Flag {
        const char* name;
        tcflag_t field;
        tcflag_t bit;
    };
    const Flag off[] = {
        {"ICRNL (Enter must stay CR)", raw.c_iflag, ICRNL},
        {"IXON (Ctrl-S is a key)", raw.c_iflag, IXON},
        {"BRKINT", raw.c_iflag, BRKINT},
        {"OPOST (bytes go out as written)", raw.c_oflag, OPOST},
        {"ICANON (no line editing)", raw.c_lflag, ICANON},
        {"ECHO", raw.c_lflag, ECHO},
        {"IEXTEN (Ctrl-V is a key)", raw.c_lflag, IEXTEN},
        {"PARENB", raw.c_cflag, PARENB},
    };
    for (const Flag& flag : off) {
        EXPECT_EQ(flag.field & flag.bit, 0u) << flag.name;
    }
    // The character size is a field of several bits, so it is masked and compared whole; testing
    // for a set bit would not tell CS7 from CS8.
    EXPECT_EQ(raw.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    // With VMIN and VTIME both 0, a read returns at once with whatever bytes are there, possibly
    // none.
    EXPECT_EQ(raw.c_cc[VMIN], 0) << "a read must never wait";
    EXPECT_EQ(raw.c_cc[VTIME], 0);
}

TEST(RawMode, KeepsCtrlCAndCtrlZAsSignalsAndLeavesTheRestAlone) {
    const termios cooked = cookedTerminal();
    const termios raw = rawModeOf(cooked);
    EXPECT_NE(raw.c_lflag & ISIG, 0u);
    // 3 and 26 are the codes of Ctrl-C and Ctrl-Z, which raise signals only while ISIG stays on.
    EXPECT_EQ(raw.c_cc[VINTR], 3);
    EXPECT_EQ(raw.c_cc[VSUSP], 26);
    EXPECT_NE(raw.c_iflag & IUTF8, 0u);
    EXPECT_NE(raw.c_cflag & CREAD, 0u);
    EXPECT_EQ(cfgetospeed(&raw), cfgetospeed(&cooked));
}

TEST(WindowSize, TheGameFitsFrom80x25Up) {
    struct Case {
        WindowSize size;
        bool fits;
    };
    const Case cases[] = {
        {{80, 25}, true},  {{200, 60}, true}, {{79, 25}, false},
        {{80, 24}, false}, {{40, 10}, false}, {{0, 0}, true}, // a terminal that does not say
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitsGame(c.size), c.fits) << c.size.columns << " x " << c.size.rows;
    }
}

TEST(WindowSize, TheNoticeSaysTheSizeAndNeverRunsPastTheWindow) {
    const std::string wide = tooSmallNotice({60, 20});
    EXPECT_NE(wide.find("Please make this window larger."), std::string::npos);
    EXPECT_NE(wide.find("80 x 25; it has 60 x 20."), std::string::npos);

    // Nine columns, one row: only the first line, cut to nine characters.
    const std::string narrow = tooSmallNotice({9, 1});
    // The text is placed by row and column, and "Please ma" is exactly the nine columns allowed.
    EXPECT_TRUE(narrow.ends_with("\x1b[1;1HPlease ma")) << narrow;
    EXPECT_EQ(narrow.find("it has"), std::string::npos);
    EXPECT_EQ(narrow.find("\x1b[2;1H"), std::string::npos);
}

} // namespace
} // namespace vantaborne
