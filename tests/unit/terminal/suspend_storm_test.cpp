// Storms of SIGTSTP and SIGCONT at a program on the terminal platform: whatever the order and
// number, after a last SIGCONT it runs in raw mode with the screen drawn anew and reads keys at
// once; after a last SIGTSTP it is stopped with the terminal as it was found.

#include "pseudo_terminal.hpp"
#include "terminal/terminal_platform.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vantaborne {
namespace {

using testing::PseudoTerminal;
using testing::sameSettings;
using namespace std::chrono_literals;

// The program under the storms, in a child process of its own process group: shows a screen,
// reports each key it reads by a byte on `reportFd`, and ends at "q".
[[noreturn]] void runProgram(const PseudoTerminal& pty, int reportFd) {
    ::setpgid(0, 0);
    try {
        TerminalPlatform platform(TerminalPorts{pty.program(), pty.program(), -1},
                                  std::make_unique<SilentSpeaker>(), ColorDepth::ansi16);
        ScreenBuffer screen;
        const std::string_view text = "STORM SCREEN";
        for (std::size_t i = 0; i < text.size(); ++i) {
            screen.at(3, 1 + static_cast<int>(i)).character = static_cast<std::uint8_t>(text[i]);
        }
        platform.show(screen, {1, 1});
        for (bool quit = false; !quit;) {
            platform.waitForKey(std::nullopt);
            while (const auto key = platform.pollKey()) {
                quit = quit || *key == Key::character('q');
                const char byte = 1;
                if (!quit && ::write(reportFd, &byte, 1) != 1) {
                    ::_exit(4);
                }
            }
        }
    } catch (...) {
        ::_exit(3);
    }
    ::_exit(0); // the platform has given the terminal back
}

// The state letter of process `pid` in /proc: R or S running, T stopped, Z ended.
char stateOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

class SuspendStorm : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access("/proc/self/stat", R_OK) != 0) {
            GTEST_SKIP() << "no /proc to read the process state from";
        }
        ASSERT_EQ(::pipe2(report_, O_CLOEXEC | O_NONBLOCK), 0);
        cooked_ = pty_.settings();
        child_ = ::fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            ::close(report_[0]);
            runProgram(pty_, report_[1]);
        }
        ::close(report_[1]);
        ::setpgid(child_, child_); // either side may win the race; both ask the same
    }

    void TearDown() override {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        ::close(report_[0]);
    }

    // Polls `condition` (draining the program's output meanwhile) for up to 20 seconds.
    bool eventually(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            output_ += pty_.output();
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    // Where the program stands, for a failure's message: its signal masks and its system call.
    std::string whereItStands() const {
        const std::string proc = "/proc/" + std::to_string(child_);
        std::ifstream status(proc + "/status");
        std::string text;
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("Sig") || line.starts_with("ShdPnd")) {
                text += "\n" + line;
            }
        }
        std::ifstream call(proc + "/syscall");
        std::string syscall;
        std::getline(call, syscall);
        return text + "\nsystem call: " + syscall;
    }

    bool raw() const {
        const termios now = pty_.settings();
        return (now.c_lflag & (ICANON | ECHO)) == 0;
    }

    // Whether the program is at rest in its wait for a key: asleep in ppoll() with SIGTSTP
    // not blocked, so no handler is at work. A key typed earlier may still be thrown away by
    // a stop that is being handled (the terminal given back discards what was typed ahead).
    bool waitsForAKey() const {
        const std::string proc = "/proc/" + std::to_string(child_);
        std::ifstream call(proc + "/syscall");
        long number = -1;
        if (!(call >> number) || number != SYS_ppoll) {
            return false;
        }
        std::ifstream status(proc + "/status");
        bool stopsHeld = true;
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("SigBlk:")) {
                const unsigned long long blocked = std::stoull(line.substr(7), nullptr, 16);
                stopsHeld = (blocked >> (SIGTSTP - 1) & 1) != 0;
            }
        }
        const bool asleep = stateOf(child_) == 'S';
        // Still in the same call: the mask and the state were read while it lasted.
        std::ifstream again(proc + "/syscall");
        long still = -1;
        return !stopsHeld && asleep && again >> still && still == SYS_ppoll;
    }

    // Waits for the program to come to rest in its wait for a key, types a key and waits for
    // the program to say it read it.
    bool readsAKey() {
        if (!eventually([&] { return waitsForAKey(); })) {
            return false;
        }
        pty_.type("k");
        return eventually([&] {
            char byte;
            return ::read(report_[0], &byte, 1) == 1;
        });
    }

    PseudoTerminal pty_{80, 25};
    termios cooked_{};
    int report_[2] = {-1, -1};
    pid_t child_ = -1;
    std::string output_;
};

TEST_F(SuspendStorm, TheLastSignalOfEveryStormDecides) {
    ASSERT_TRUE(eventually([&] { return output_.find("STORM SCREEN") != std::string::npos; }));
    ASSERT_TRUE(readsAKey());

    std::mt19937 random(27);
    for (int storm = 1; storm <= 100; ++storm) {
        SCOPED_TRACE("storm " + std::to_string(storm));
        // Eight signals or so, now and then a long storm; to the process or to its group.
        const int length = storm % 10 == 0 ? 500 : 1 + static_cast<int>(random() % 12);
        const bool endsStopped = storm % 2 == 0;
        const pid_t target = storm % 3 == 0 ? -child_ : child_;
        std::vector<int> signals;
        for (int i = 0; i < length - 1; ++i) {
            signals.push_back(random() % 2 == 0 ? SIGTSTP : SIGCONT);
        }
        signals.push_back(endsStopped ? SIGTSTP : SIGCONT);
        output_.clear();
        for (const int signal : signals) {
            ASSERT_EQ(::kill(target, signal), 0);
            // Now and then a moment between two, so that signals also land while a handler
            // is at work, not only all at once before it runs.
            if (random() % 3 == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 200));
            }
        }

        if (endsStopped) {
            ASSERT_TRUE(eventually([&] {
                return stateOf(child_) == 'T' && sameSettings(pty_.settings(), cooked_);
            })) << "state "
                << stateOf(child_) << (raw() ? ", raw" : ", cooked") << whereItStands();
        } else {
            ASSERT_TRUE(eventually([&] {
                return stateOf(child_) != 'T' && raw() &&
                       output_.find("STORM SCREEN") != std::string::npos;
            })) << "state "
                << stateOf(child_) << (raw() ? ", raw" : ", cooked")
                << ", repainted: " << (output_.find("STORM SCREEN") != std::string::npos)
                << whereItStands();
            ASSERT_TRUE(readsAKey()) << "keys come at once";
        }
    }

    ::kill(child_, SIGCONT);
    pty_.type("q");
    int status = 0;
    ASSERT_EQ(::waitpid(child_, &status, 0), child_);
    child_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(sameSettings(pty_.settings(), cooked_)) << "the terminal given back";
}

} // namespace
} // namespace vantaborne
