/*
 * Opens a pseudo-terminal pair of a given size and plays the emulator on its master end, while the
 * slave end stays open for the program under test. Typing, reading back and resizing go through
 * the master, and settings are read from the slave. Once hung up, the master is -1, so output
 * gives an empty string and typing throws.
 */
#include "pseudo_terminal.hpp"

#include <algorithm>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vantaborne::testing {

PseudoTerminal::PseudoTerminal(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    hangUp();
    ::close(slave_);
}

std::string PseudoTerminal::output() {
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    // The master does not block, so with nothing left to read this gets -1 and the loop ends
    // instead of waiting for more.
    while ((n = ::read(master_, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void PseudoTerminal::type(std::string_view bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("typing into the pseudo-terminal failed");
    }
}

void PseudoTerminal::resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master_, TIOCSWINSZ, &size);
}

termios PseudoTerminal::settings() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
}

void PseudoTerminal::hangUp() {
    if (master_ >= 0) {
        ::close(master_);
        // Marks the end as closed, so the destructor's own call does not close the same number
        // twice.
        master_ = -1;
    }
}

bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc) &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

} // namespace vantaborne::testing
