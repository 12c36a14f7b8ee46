#include "terminal/terminal_setup.hpp"

#include "platform/platform.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace vantaborne {

// ---------------------------------------------------------------------------------------------
// Writing

namespace {
// Writes what it can; 0 on success, the errno of the failure otherwise. Only async-signal-safe
// calls.
int writeLoop(int fd, std::string_view bytes) noexcept {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written > 0) {
            data += written;
            left -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{fd, POLLOUT, 0};
            if (::poll(&out, 1, -1) < 0 && errno != EINTR) {
                return errno;
            }
            continue;
        }
        return written < 0 ? errno : EIO;
    }
    return 0;
}
} // namespace

void writeAll(int fd, std::string_view bytes) {
    if (const int error = writeLoop(fd, bytes); error != 0) {
        throw RunEnded(RunEnded::Reason::lost,
                       std::string("cannot write to the terminal: ") + std::strerror(error));
    }
}

bool writeAllNoThrow(int fd, std::string_view bytes) noexcept {
    const int savedErrno = errno;
    const bool ok = writeLoop(fd, bytes) == 0;
    errno = savedErrno;
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Raw mode and the steps of the set-up

termios rawModeOf(const termios& original) {
    termios raw = original;
    // Input: no CR-to-LF translation, no flow control (Ctrl-S and Ctrl-Q are keys), 8 bits.
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    // Output: bytes go out as written (a line feed does not return the carriage).
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // Local: no echo, no line editing, no literal-next; ISIG stays so that Ctrl-C interrupts.
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_lflag |= ISIG;
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // A read returns what has arrived, or nothing, at once; poll() does the waiting.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    return raw;
}

TerminalSetup::TerminalSetup(int inFd, int outFd, const termios& saved, bool lines)
    : inFd_(inFd), outFd_(outFd), saved_(saved) {
    steps_.list.reserve(5); // so that remembering an applied step cannot fail
    // Raw mode. Entering keeps keys typed before the game started; leaving discards keys
    // typed into the game that it never read, so they do not reach the shell.
    add({[this] {
             const termios raw = rawModeOf(saved_);
             if (::tcsetattr(inFd_, TCSANOW, &raw) != 0) {
                 throw std::system_error(errno, std::generic_category(), "tcsetattr");
             }
         },
         [this] { ::tcsetattr(inFd_, TCSAFLUSH, &saved_); }});
    if (lines) {
        // The cursor where the words end, long lines wrapping; a line end at the end.
        addSequence(std::string(sequences::kShowCursor) + std::string(sequences::kWrapOn),
                    std::string(sequences::kResetColors) + std::string(sequences::kLineEnd));
        return;
    }
    addSequence(sequences::kHideCursor, sequences::kShowCursor);
    addSequence(sequences::kWrapOff, sequences::kWrapOn);
    // Default colours at the end; where the shell's prompt comes is the platform's to say
    // (TerminalPlatform::finish), since a line end may scroll the last screen.
    addSequence({}, sequences::kResetColors);
}

void TerminalSetup::clearWindow() {
    addSequence(sequences::kClearWindow, {});
}

TerminalSetup::Steps::~Steps() {
    for (auto step = list.rbegin(); step != list.rend(); ++step) {
        step->undo();
    }
}

void TerminalSetup::add(Step step) {
    step.apply();
    steps_.list.push_back(std::move(step));
}

void TerminalSetup::addSequence(std::string_view on, std::string_view off) {
    add({[this, on = std::string(on)] { writeAll(outFd_, on); },
         [this, off = std::string(off)] { writeAllNoThrow(outFd_, off); }});
}

void TerminalSetup::loadPalette(std::string_view load, std::string_view reset) {
    addSequence(load, reset);
}

void TerminalSetup::reapply() {
    for (Step& step : steps_.list) {
        step.apply();
    }
}

// ---------------------------------------------------------------------------------------------
// Standard error

StderrSilencer::StderrSilencer() {
    if (::isatty(STDERR_FILENO) == 0) {
        return;
    }
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) {
        return;
    }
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
