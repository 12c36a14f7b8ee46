// The game binary started where start-up fails before the terminal is taken. Short of memory,
// it says so on standard error and ends with status 1 (never an abort with nothing shown);
// without /proc it still starts in its own folder, in one named with --folder, and sets up a
// new one from its installed data.

#include "highscore_disk/own_mount_namespace.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vantaborne {
namespace {

namespace fs = std::filesystem;

// How a start went: whether the game took the terminal (it was then ended with SIGTERM), how
// it ended (its exit status, or 1000 + the signal) and what it wrote on standard error.
struct Start {
    bool tookTerminal = false;
    int end = -1;
    std::string error;
};

// Starts the game on a pseudo-terminal of its own in `folder` with `args`, after
// `inChild` has run in the child; waits up to ten seconds for it to take the terminal or end.
Start startGame(const fs::path& folder, const std::vector<std::string>& args,
                const std::function<void()>& inChild) {
    int master = -1, slave = -1;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
    int errors[2];
    EXPECT_EQ(::pipe(errors), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        inChild();
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        ::dup2(errors[1], 2);
        ::close(master);
        ::close(errors[0]);
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(90);
        }
        std::vector<char*> argv;
        std::string program = VANTABORNE_GAME_BINARY;
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (std::string& arg : copies) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(91);
    }
    ::close(slave);
    ::close(errors[1]);
    Start start;
    std::string shown;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool open[2] = {true, true};
    while ((open[0] || open[1]) && std::chrono::steady_clock::now() < deadline &&
           !start.tookTerminal) {
        pollfd watched[2] = {{master, POLLIN, 0}, {errors[0], POLLIN, 0}};
        ::poll(watched, 2, 100);
        char buffer[4096];
        for (int i = 0; i < 2; ++i) {
            if (open[i] && (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                const ssize_t got = ::read(watched[i].fd, buffer, sizeof buffer);
                if (got <= 0) {
                    open[i] = false;
                } else {
                    (i == 0 ? shown : start.error).append(buffer, static_cast<std::size_t>(got));
                }
            }
        }
        // Raw mode and the cursor hidden: the terminal is the game's.
        start.tookTerminal = shown.find("\x1b[?25l") != std::string::npos;
    }
    if (start.tookTerminal || std::chrono::steady_clock::now() >= deadline) {
        ::kill(child, SIGTERM);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    start.end = WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
    char rest[4096];
    ssize_t got;
    while ((got = ::read(errors[0], rest, sizeof rest)) > 0) {
        start.error.append(rest, static_cast<std::size_t>(got));
    }
    ::close(master);
    ::close(errors[0]);
    return start;
}

bool builtWithSanitizers() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

// Whether the system's loader handed over to the game, by its own log in `folder` (the child
// started with LD_DEBUG=files writes it there).
bool loaderHandedOver(const fs::path& folder) {
    for (const fs::directory_entry& log : fs::directory_iterator(folder)) {
        std::ifstream in(log.path());
        for (std::string line; std::getline(in, line);) {
            if (line.find("transferring control") != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

TEST(Startup, ShortOfMemoryItSaysSoAndEndsWithAStatus) {
    if (builtWithSanitizers()) {
        GTEST_SKIP() << "the sanitizers need far more address space than any limit here";
    }
    const fs::path gameFolder = fs::path(VANTABORNE_GAME_BINARY).parent_path();
    const fs::path loaderLogs =
        fs::temp_directory_path() / ("vantaborne-loader-" + std::to_string(::getpid()));
    const std::string loaderLog = (loaderLogs / "ld").string();
    int said = 0, started = 0;
    // From too little for the loader to enough for the whole game, in steps of 64 KiB.
    for (rlim_t kib = 3072; kib <= 8192; kib += 64) {
        SCOPED_TRACE(std::to_string(kib) + " KiB of address space");
        fs::remove_all(loaderLogs);
        fs::create_directories(loaderLogs);
        const Start start = startGame(gameFolder, {}, [kib, &loaderLog] {
            ::setenv("LD_DEBUG", "files", 1);
            ::setenv("LD_DEBUG_OUTPUT", loaderLog.c_str(), 1);
            const rlimit limit{kib * 1024, kib * 1024};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        if (start.tookTerminal) {
            ++started;
            EXPECT_EQ(start.end, 1000 + SIGTERM);
            continue;
        }
        if (start.end == 127) {
            // The system's loader could not even map the C library; it says so itself.
            EXPECT_NE(start.error.find("error while loading shared libraries"), std::string::npos)
                << start.error;
            continue;
        }
        if (start.end > 1000 && !loaderHandedOver(loaderLogs)) {
            // The loader mapped the libraries but ran short before the game began (glibc's
            // ld.so crashes when it cannot allocate thread-local storage): as with 127, nothing
            // of the game's ran. Where that band falls depends on the binary's size.
            continue;
        }
        EXPECT_EQ(start.end, 1) << "1000 + n: ended by signal n; stderr: " << start.error;
        EXPECT_EQ(start.error, "vantaborne: not enough memory to start the game\n");
        ++said;
    }
    fs::remove_all(loaderLogs);
    EXPECT_GT(said, 0) << "no limit fell where the game itself runs short";
    EXPECT_GT(started, 0) << "no limit let the game start";
}

// The child's own mount namespace with an empty file system over /proc.
void hideProc() {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, "size=4k") != 0) {
        ::_exit(92);
    }
}

TEST(Startup, WithoutProcTheGameStillStarts) {
    if (!testing::ownMountNamespace()) {
        GTEST_SKIP() << "needs a mount namespace of its own (run as root), to hide /proc";
    }
    const fs::path gameFolder = fs::path(VANTABORNE_GAME_BINARY).parent_path();
    const fs::path elsewhere =
        fs::temp_directory_path() / ("vantaborne-startup-" + std::to_string(::getpid()));
    fs::create_directories(elsewhere);
    struct Case {
        const char* what;
        fs::path from;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"in its own folder", gameFolder, {}},
        {"in a folder named with --folder", elsewhere, {"--folder", gameFolder.string()}},
        {"setting up a new folder named with --folder",
         elsewhere,
         {"--folder", (elsewhere / "new").string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Start start = startGame(c.from, c.args, hideProc);
        EXPECT_TRUE(start.tookTerminal) << "ended " << start.end << ": " << start.error;
    }
    EXPECT_TRUE(fs::exists(elsewhere / "new" / "monitor.dat")) << "copied from the installed data";
    fs::remove_all(elsewhere);
}

} // namespace
} // namespace vantaborne
