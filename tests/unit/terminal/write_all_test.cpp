/*
 * Checks that writeAll delivers a whole text through a pipe, blocking or not, and that a vanished
 * reader shows up as TerminalLost or, from writeAllNoThrow, as false. A thread drains the pipe
 * while the test writes, and ends once the write end is closed.
 */
#include "terminal/terminal_lost.hpp"
#include "terminal/write_all.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace vantaborne {
namespace {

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
            fds[0] = -1;
        }
    }
    int fds[2] = {-1, -1};
};

// Far more than a pipe holds, so the writes are partial and (non-blocking) would block.
std::string bigText() {
    std::string text;
    for (int i = 0; text.size() < 1'000'000; ++i) {
        // Counting up makes a lost, repeated or swapped stretch change the text.
        text += std::to_string(i) + ' ';
    }
    return text;
}

TEST(WriteAll, DeliversEveryByteInOrderThroughPartialAndWouldBlockWrites) {
    for (const bool nonBlocking : {false, true}) {
        Pipe pipe;
        if (nonBlocking) {
            ::fcntl(pipe.fds[1], F_SETFL, O_NONBLOCK);
        }
        const std::string text = bigText();
        std::string received;
        std::thread reader([&] {
            char buffer[4096];
            ssize_t n;
            while ((n = ::read(pipe.fds[0], buffer, sizeof buffer)) > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
            }
        });
        writeAll(pipe.fds[1], text);
        ::close(pipe.fds[1]);
        pipe.fds[1] = -1;
        reader.join();
        // Compared inside EXPECT_TRUE, so a failure doesn't print a megabyte of text.
        EXPECT_TRUE(received == text) << "non-blocking: " << nonBlocking;
    }
}

TEST(WriteAll, AClosedReaderIsALostTerminal) {
    Pipe pipe;
    pipe.closeRead();
    ::signal(SIGPIPE, SIG_IGN);
    // With SIGPIPE ignored, the write fails with EPIPE instead of ending the test process.
    EXPECT_THROW(writeAll(pipe.fds[1], "x"), TerminalLost);
    EXPECT_FALSE(writeAllNoThrow(pipe.fds[1], "x"));
    ::signal(SIGPIPE, SIG_DFL);
}

} // namespace
} // namespace vantaborne
