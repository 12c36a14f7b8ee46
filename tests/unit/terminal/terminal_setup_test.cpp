/*
 * Checks the terminal set-up code without a real terminal. The mode tests pass a hand-built
 * termios through rawModeOf and look at the flags and control characters that come back. The write
 * tests use a pipe in the terminal's place: one drains it from a second thread while writeAll
 * fills it, the other closes the reading end first to see how a lost terminal is reported.
 */
#include "support/run_ending.hpp"
#include "terminal/terminal_setup.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace vantaborne {
namespace {

// A terminal as a shell leaves it: cooked, echoing, translating, with flow control.
termios cookedTerminal() {
    termios t{};
    t.c_iflag = ICRNL | IXON | BRKINT | IUTF8;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS7 | PARENB | CREAD | B38400;
    t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL;
    t.c_cc[VINTR] = 3;
    t.c_cc[VSUSP] = 26;
    // Both differ from the 0 expected of raw mode, so leaving them untouched would fail the test.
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
    // CSIZE covers several bits, so the whole field is compared; on Linux CS8 includes the bit of
    // CS7, and testing that bit alone would prove nothing.
    EXPECT_EQ(raw.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(raw.c_cc[VMIN], 0) << "a read must never wait";
    EXPECT_EQ(raw.c_cc[VTIME], 0);
}

TEST(RawMode, KeepsCtrlCAndCtrlZAsSignalsAndLeavesTheRestAlone) {
    const termios cooked = cookedTerminal();
    const termios raw = rawModeOf(cooked);
    EXPECT_NE(raw.c_lflag & ISIG, 0u);
    EXPECT_EQ(raw.c_cc[VINTR], 3);
    EXPECT_EQ(raw.c_cc[VSUSP], 26);
    EXPECT_NE(raw.c_iflag & IUTF8, 0u);
    EXPECT_NE(raw.c_cflag & CREAD, 0u);
    EXPECT_EQ(cfgetospeed(&raw), cfgetospeed(&cooked));
}

// A pipe, both ends closed when it goes.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        closeRead();
        if (fds[1] >= 0) {
            ::close(fds[1]);
        }
    }
    void closeRead() {
        if (fds[0] >= 0) {
            ::close(fds[0]);
            // Keeps the destructor from closing the number again, when it may already belong to
            // another file.
            fds[0] = -1;
        }
    }
    int fds[2] = {-1, -1};
};

// Far more than a pipe holds, so the writes are partial and (non-blocking) would block.
std::string bigText() {
    std::string text;
    for (int i = 0; text.size() < 1'000'000; ++i) {
        text += std::to_string(i) + ' ';
    }
    return text;
}

TEST(WriteAll, DeliversEveryByteInOrderThroughPartialAndWouldBlockWrites) {
    for (const bool nonBlocking : {false, true}) {
        Pipe pipe;
        // Only the writing end changes; the reader's reads still wait for data.
        if (nonBlocking) {
            ::fcntl(pipe.fds[1], F_SETFL, O_NONBLOCK);
        }
        const std::string text = bigText();
        std::string received;
        std::thread reader([&] {
            char buffer[4096];
            ssize_t n;
            // Ends at 0, which comes only once the writing end is closed, so the close must
            // precede the join.
            while ((n = ::read(pipe.fds[0], buffer, sizeof buffer)) > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
            }
        });
        writeAll(pipe.fds[1], text);
        ::close(pipe.fds[1]);
        pipe.fds[1] = -1;
        reader.join();
        // A plain comparison keeps a megabyte of text out of the failure message.
        EXPECT_TRUE(received == text) << "non-blocking: " << nonBlocking;
    }
}

TEST(WriteAll, AClosedReaderIsALostTerminal) {
    Pipe pipe;
    // With SIGPIPE ignored below, the write fails with EPIPE instead of killing the test process.
    pipe.closeRead();
    ::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(testing::runEndingOf([&] { writeAll(pipe.fds[1], "x"); }), RunEnded::Reason::lost);
    EXPECT_FALSE(writeAllNoThrow(pipe.fds[1], "x"));
    ::signal(SIGPIPE, SIG_DFL);
}

} // namespace
} // namespace vantaborne
