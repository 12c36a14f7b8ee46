// The game binary started on a pseudo-terminal of its own, where start-up fails before the
// terminal is taken: short of memory, it says so on standard error and ends with status 1
// (never an abort with nothing shown); without /proc it still starts in its own folder, in one
// named with --folder, and sets up a new one from its installed data; a locale or a terminal
// that cannot show the screen is said, with status 1. And what the terminal gets while a game
// is played on it: the frames of an animation.

#include "highscore_disk/own_mount_namespace.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <regex>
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

// How a start went: whether the game took the terminal (it was then ended with SIGTERM, unless
// the terminal answers), how it ended (its exit status, or 1000 + the signal), what it wrote on
// standard error and what the terminal got.
struct Start {
    bool tookTerminal = false;
    int end = -1;
    std::string error;
    std::string shown;
};

// The terminal the game starts on, where it is more than a silent one.
struct Terminal {
    // Standard error goes to the terminal too, as in a shell.
    bool errors = false;
    // What the terminal answers or the player types, given all the game has written so far,
    // each time more has come ("": nothing now). With it, the game is not ended when it takes
    // the terminal: it ends by itself, or once `enough` says so.
    std::function<std::string(const std::string& shown)> answer;
    std::function<bool(const std::string& shown)> enough;
};

// Starts the game on a pseudo-terminal of its own in `folder` with `args`, after
// `inChild` has run in the child; waits up to ten seconds for it to take the terminal or end.
Start startGame(const fs::path& folder, const std::vector<std::string>& args,
                const std::function<void()>& inChild, const Terminal& terminal = {}) {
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
        ::dup2(terminal.errors ? slave : errors[1], 2);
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
    std::string& shown = start.shown;
    bool seenEnough = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool open[2] = {true, true};
    while ((open[0] || open[1]) && std::chrono::steady_clock::now() < deadline &&
           !(start.tookTerminal && !terminal.answer) && !seenEnough) {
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
        const std::string reply = terminal.answer ? terminal.answer(shown) : "";
        if (!reply.empty() && ::write(master, reply.data(), reply.size()) < 0) {
            break;
        }
        seenEnough = terminal.enough && terminal.enough(shown);
    }
    if ((start.tookTerminal && !terminal.answer) || seenEnough ||
        std::chrono::steady_clock::now() >= deadline) {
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

// A locale of a character set that cannot show the screen (EUC-JP, up to three bytes a
// character) stops the game before it takes the terminal, with a message and status 1; an
// 8-bit one and UTF-8 start it.
TEST(Startup, ALocaleThatCannotShowTheScreenIsSaidAndEndsWithStatus1) {
    const fs::path locales =
        fs::temp_directory_path() / ("vantaborne-locales-" + std::to_string(::getpid()));
    fs::create_directories(locales);
    const std::string made = (locales / "xx.EUC-JP").string();
    const std::string define = "localedef -c -i C -f EUC-JP " + made + " >/dev/null 2>&1";
    if (std::system(define.c_str()) != 0 || !fs::exists(made)) {
        fs::remove_all(locales);
        GTEST_SKIP() << "localedef cannot make an EUC-JP locale (Debian's package locales)";
    }
    const fs::path gameFolder = fs::path(VANTABORNE_GAME_BINARY).parent_path();
    struct Case {
        const char* locale;
        bool starts;
    };
    for (const Case c : {Case{"xx.EUC-JP", false}, Case{"C", true}, Case{"C.UTF-8", true}}) {
        SCOPED_TRACE(c.locale);
        const Start start = startGame(gameFolder, {}, [&] {
            ::setenv("LOCPATH", locales.c_str(), 1);
            ::setenv("LC_ALL", c.locale, 1);
        });
        EXPECT_EQ(start.tookTerminal, c.starts);
        if (!c.starts) {
            EXPECT_EQ(start.end, 1);
            EXPECT_NE(start.error.find("the locale's character set, EUC-JP, cannot show the "
                                       "game's screen"),
                      std::string::npos)
                << start.error;
        }
    }
    fs::remove_all(locales);
}

// A terminal that shows box-drawing characters two columns wide ends the game at once, with a
// message and status 1; the message comes once the terminal is given back, so that it stands
// in the shell's mode below the prompt's line, not in the game's raw one.
TEST(Startup, WideBoxCharactersAreSaidOnceTheTerminalIsGivenBack) {
    const fs::path gameFolder = fs::path(VANTABORNE_GAME_BINARY).parent_path();
    Terminal wide;
    wide.errors = true;
    wide.answer = [answered = false](const std::string& shown) mutable -> std::string {
        // The box character drawn at column 1 leaves the cursor on column 3; then the
        // attributes, which every terminal answers last.
        if (answered || shown.find("\x1b[6n") == std::string::npos) {
            return "";
        }
        answered = true;
        return "\x1b[1;3R\x1b[?62;22c";
    };
    const Start start = startGame(
        gameFolder, {},
        [] {
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::setenv("TERM", "xterm-256color", 1);
        },
        wide);
    EXPECT_EQ(start.end, 1);
    const std::string message = "vantaborne: this terminal shows box-drawing characters two "
                                "columns wide";
    const std::size_t said = start.shown.find(message);
    ASSERT_NE(said, std::string::npos) << ::testing::PrintToString(start.shown);
    EXPECT_LT(start.shown.rfind("\x1b[?25h"), said) << "the cursor shown again before it";
    EXPECT_TRUE(start.shown.ends_with("\r\n"))
        << "its line end in the shell's mode: " << ::testing::PrintToString(start.shown);
}

// The sliding CORRECT after a right answer reaches the terminal as an animation: a frame about
// every display refresh (drawings closer together are joined), not one or two. Its 35 steps
// each wait at least 4 ms, so however loaded the machine, a frame goes out at least every
// fourth step: the count has a floor that no delay lowers.
TEST(Startup, TheSlidingCorrectReachesTheTerminalInManyFrames) {
    const fs::path folder =
        fs::temp_directory_path() / ("vantaborne-frames-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path gameFolder = fs::path(VANTABORNE_GAME_BINARY).parent_path();
    for (const char* name : {"001.scr", "001.sci", "003.scr", "highscor.sys", "monitor.dat"}) {
        fs::copy_file(gameFolder / name, folder / name, fs::copy_options::overwrite_existing);
    }
    {
        // Every right answer is RIGHT: the player finds it on the screen.
        std::ofstream volume(folder / "questions.toml");
        for (int n = 1; n <= 100; ++n) {
            volume << "[[question]]\ncategory = \"C\"\nquestion = \"Which is number " << n
                   << "?\"\nanswers = [\"RIGHT\", \"WRONG A\", \"WRONG B\", \"WRONG C\"]\n\n";
        }
    }
    Terminal player;
    std::size_t answeredAt = std::string::npos;
    player.answer = [&, step = 0](const std::string& shown) mutable -> std::string {
        if (step == 0 && shown.find("\x1b[c") != std::string::npos) {
            ++step;
            return "\x1b[?62c "; // the attributes (nothing else answered), then a key
        }
        if (step == 1 && shown.find("(P)lay Game") != std::string::npos) {
            ++step;
            return "p";
        }
        if (step == 2 && shown.find("Enter Answer") != std::string::npos) {
            static const std::regex escape("\x1b\\[[0-9;?]*[A-Za-z]");
            const std::string text = std::regex_replace(shown, escape, " ");
            std::smatch right;
            static const std::regex answer("([1-4])\\.\\s+RIGHT");
            if (std::regex_search(text, right, answer)) {
                ++step;
                answeredAt = shown.size();
                return right[1].str();
            }
        }
        return "";
    };
    player.enough = [&](const std::string& shown) {
        return answeredAt != std::string::npos &&
               shown.find("Press Any Key", answeredAt) != std::string::npos;
    };
    const Start start = startGame(
        gameFolder, {"--folder", folder.string()},
        [] {
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::setenv("TERM", "xterm-256color", 1);
        },
        player);
    fs::remove_all(folder);
    ASSERT_NE(answeredAt, std::string::npos) << ::testing::PrintToString(start.shown);
    const std::size_t boxAt = start.shown.find("Press Any Key", answeredAt);
    ASSERT_NE(boxAt, std::string::npos) << "no box after the answer";
    // Each frame moves the cursor back to the left copy, on row 6 from column 3 to 37.
    const std::string slide = start.shown.substr(answeredAt, boxAt - answeredAt);
    static const std::regex leftCopy("\x1b\\[(?:6;)?([0-9]+)[GH]");
    int frames = 0;
    for (auto at = std::sregex_iterator(slide.begin(), slide.end(), leftCopy);
         at != std::sregex_iterator(); ++at) {
        frames += std::stoi((*at)[1].str()) <= 37 ? 1 : 0;
    }
    EXPECT_GE(frames, 6) << ::testing::PrintToString(slide);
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
