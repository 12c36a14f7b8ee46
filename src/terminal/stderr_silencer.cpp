/*
 * While the object lives, standard error goes to /dev/null if it was a terminal; the destructor
 * puts it back.
 */
#include "terminal/stderr_silencer.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace vantaborne {

StderrSilencer::StderrSilencer() {
    if (::isatty(STDERR_FILENO) == 0) {
        return;
    }
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) {
        return;
    }
    // At least 3, so the copy never takes a standard stream's number.
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_ >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
    ::close(null);
}

StderrSilencer::~StderrSilencer() {
    if (saved_ >= 0) {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
}

} // namespace vantaborne
