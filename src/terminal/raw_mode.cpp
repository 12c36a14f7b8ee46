#include "terminal/raw_mode.hpp"

namespace vantaborne {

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

} // namespace vantaborne
