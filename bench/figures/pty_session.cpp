/*
 * Runs a program on a pseudo-terminal of its own and observes it from outside: what it writes and
 * when, its CPU time and its memory. The constructor forks the child and keeps the master end,
 * through which send writes keys and readUntilQuiet collects timed output. The /proc figures must
 * be read before waitForExit, which reaps the child and gives up its process id. The destructor
 * kills a child not yet waited for.
 */
#include "pty_session.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace figures {

namespace {

// The environment the program gets: this one's, with `changes` (NAME=VALUE) made, LANG and TERM
// as a UTF-8 xterm has them, and no other locale or colour settings.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> result;
    const auto nameOf = [](std::string_view setting) {
        return setting.substr(0, setting.find('='));
    };
    std::vector<std::string> all = {"TERM=xterm-256color", "LANG=C.UTF-8"};
    all.insert(all.end(), changes.begin(), changes.end());
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view name = nameOf(*entry);
        const bool replaced = std::any_of(all.begin(), all.end(), [&](const std::string& change) {
            return nameOf(change) == name;
        });
        // LC_ALL and LC_CTYPE outrank LANG, so an inherited one would undo the UTF-8 setting
        // above.
        if (!replaced && name != "LC_ALL" && name != "LC_CTYPE" && name != "COLORTERM") {
            result.emplace_back(*entry);
        }
    }
    result.insert(result.end(), all.begin(), all.end());
    return result;
}

// The pointers lead into the strings themselves, so texts must outlive the result and stay
// unmodified. execve needs the closing null to find the end.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

PtySession::PtySession(const std::filesystem::path& binary, const std::filesystem::path& folder,
                       Options options) {
    // Everything the child needs is made here: between fork and exec, in a program with other
    // threads, it may only make system calls (another thread may hold the allocator's lock).
    if (options.sound != nullptr) {
        // With a null sound nothing is added, and a value inherited from this process stays in
        // force.
        options.environment.push_back(std::string("VANTABORNE_SOUND=") + options.sound);
    }
    std::vector<std::string> environment = environmentWith(options.environment);
    std::vector<std::string> arguments = {binary.string()};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    const std::vector<char*> envp = pointersTo(environment);
    const std::vector<char*> argv = pointersTo(arguments);
    const std::string where = folder.string();
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    // Taken before the fork, so that times measured from it include the fork and exec.
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (pid_ == 0) {
        if (chdir(where.c_str()) != 0) {
            _exit(126);
        }
        if (options.inputNotTerminal) {
            // Only the input is replaced; the program's messages still reach the terminal and can
            // be read.
            const int null = open("/dev/null", O_RDONLY);
            dup2(null, STDIN_FILENO);
            close(null);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The other sessions' programs must not hold this terminal open.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PtySession::~PtySession() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

void PtySession::send(std::string_view keys) {
    while (!keys.empty()) {
        const ssize_t n = write(master_, keys.data(), keys.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw std::runtime_error("writing to the pseudo-terminal failed");
        }
        keys.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The quiet spell counts only after a first byte. With 300 ms of quiet and a 3 s limit, a burst
// ending at 40 ms returns at about 340 ms, and total silence returns an empty Output at 3 s.
Output PtySession::readUntilQuiet(std::chrono::milliseconds quiet,
                                  std::chrono::milliseconds limit) {
    Output out;
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const auto now = Clock::now();
        if (now >= deadline) {
            break;
        }
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (!out.bytes.empty()) {
            const auto sinceLast =
                std::chrono::duration_cast<std::chrono::milliseconds>(now - out.last);
            if (sinceLast >= quiet) {
                break;
            }
            wait = std::min(wait, quiet - sinceLast);
        }
        pollfd fd{master_, POLLIN, 0};
        // The casts drop fractions: with 0.4 ms left the count is 0, and without the added
        // millisecond poll would return at once and the loop would spin.
        const int ready = poll(&fd, 1, static_cast<int>(wait.count()) + 1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            continue;
        }
        char buffer[65536];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        // Linux fails the read with EIO once nothing holds the terminal's other end open, so a
        // negative result counts as the end too.
        if (n <= 0) {
            break; // the program has ended
        }
        const auto at = Clock::now();
        if (out.bytes.empty()) {
            out.first = at;
        }
        out.last = at;
        out.bytes.append(buffer, static_cast<std::size_t>(n));
        out.chunks.emplace_back(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

double PtySession::cpuSeconds() const {
    // The first field of schedstat is the time spent on a CPU, in nanoseconds.
    std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds / 1e9;
}

// A line such as "VmHWM:    3412 kB" gives 3412: stol skips the blanks and stops before the unit.
// The result is -1 if the field is absent.
long PtySession::statusKiB(std::string_view field) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    const std::string key = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stol(line.substr(key.size()));
        }
    }
    return -1;
}

// wait4 blocks until the child ends, and Linux gives ru_maxrss in KiB. A second call finds pid_ at
// -1 and returns -1.
long PtySession::waitForExit() {
    if (pid_ <= 0) {
        return -1;
    }
    rusage usage{};
    wait4(pid_, nullptr, 0, &usage);
    pid_ = -1;
    return usage.ru_maxrss;
}

} // namespace figures
