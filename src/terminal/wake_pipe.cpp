/*
 * Makes a non-blocking pipe, empties it on request and closes both ends.
 */
#include "terminal/wake_pipe.hpp"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace vantaborne {

WakePipe::WakePipe() {
    if (::pipe2(fds_, O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
}

WakePipe::~WakePipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void WakePipe::drain() const {
    char buffer[64];
    // O_NONBLOCK ends this loop: once the pipe is empty, read() gives -1 instead of waiting.
    while (::read(fds_[0], buffer, sizeof buffer) > 0) {
    }
}

} // namespace vantaborne
