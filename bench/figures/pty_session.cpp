/*
 * Runs a program as the child of a pseudo-terminal and measures it from outside. The constructor
 * forks and starts it, send writes to the master side, and readUntilQuiet collects the replies
 * with their arrival times. CPU and memory figures come from /proc under the child's pid, so they
 * must be read before waitForExit; after it cpuSeconds gives 0 and statusKiB gives -1.
 */
#include "pty_session.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace figures {

PtySession::PtySession(const std::filesystem::path& binary, const std::filesystem::path& folder,
                       Options options) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    // Taken before the fork, so times measured from started() include the fork and the exec.
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (pid_ == 0) {
        if (chdir(folder.c_str()) != 0) {
            // _exit ends the child without running exit handlers or flushing stdio buffers copied
            // from the parent.
            _exit(126);
        }
        if (options.inputNotTerminal) {
            const int null = open("/dev/null", O_RDONLY);
            // Only standard input is replaced; what the program prints still reaches the master
            // side.
            dup2(null, STDIN_FILENO);
            close(null);
        }
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1); // a UTF-8 terminal, whatever the caller's locale
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        if (!options.sound) {
            setenv("VANTABORNE_SOUND", "off", 1);
        }
        unsetenv("COLORTERM");
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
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
        // Quiet counts from the last read, so until something arrives only the limit ends the
        // wait. With a quiet of 300 ms and 120 ms gone since the last bytes, 180 ms remain.
        if (!out.bytes.empty()) {
            const auto sinceLast =
                std::chrono::duration_cast<std::chrono::milliseconds>(now - out.last);
            if (sinceLast >= quiet) {
                break;
            }
            wait = std::min(wait, quiet - sinceLast);
        }
        pollfd fd{master_, POLLIN, 0};
        // The casts round down, so the extra 1 ms keeps a remainder below 1 ms from becoming a
        // zero timeout and a busy loop.
        const int ready = poll(&fd, 1, static_cast<int>(wait.count()) + 1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            continue;
        }
        char buffer[65536];
        const ssize_t n = read(master_, buffer, sizeof buffer);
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

long PtySession::statusKiB(std::string_view field) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    const std::string key = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line)) {
        // The name must start the line and be followed by the colon; stol then skips the blanks
        // and stops before the unit.
        if (line.rfind(key, 0) == 0) {
            return std::stol(line.substr(key.size()));
        }
    }
    return -1;
}

void PtySession::waitForExit() {
    if (pid_ > 0) {
        waitpid(pid_, nullptr, 0);
        // A reaped pid can be reused by the system; -1 keeps the destructor from killing another
        // process.
        pid_ = -1;
    }
}

} // namespace figures
