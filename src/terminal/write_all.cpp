/*
 * Writes a whole byte string through one retry loop, whose errno result becomes an exception or a
 * bool.
 */
#include "terminal/write_all.hpp"

#include "terminal/terminal_lost.hpp"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace vantaborne {

namespace {
// Writes what it can; 0 on success, the errno of the failure otherwise. Only async-signal-safe
// calls.
int writeLoop(int fd, std::string_view bytes) noexcept {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written > 0) {
            // After a short write, say 4 of 10 bytes, the other 6 go next.
            data += written;
            left -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A full non-blocking descriptor: sleep without a time limit instead of spinning.
            pollfd out{fd, POLLOUT, 0};
            if (::poll(&out, 1, -1) < 0 && errno != EINTR) {
                return errno;
            }
            continue;
        }
        // A write of 0 sets no errno, so EIO keeps it from passing as success.
        return written < 0 ? errno : EIO;
    }
    return 0;
}
} // namespace

void writeAll(int fd, std::string_view bytes) {
    if (const int error = writeLoop(fd, bytes); error != 0) {
        throw TerminalLost(std::string("cannot write to the terminal: ") + std::strerror(error));
    }
}

bool writeAllNoThrow(int fd, std::string_view bytes) noexcept {
    // Restored below, so a signal handler calling this leaves the interrupted code's errno intact.
    const int savedErrno = errno;
    const bool ok = writeLoop(fd, bytes) == 0;
    errno = savedErrno;
    return ok;
}

} // namespace vantaborne
