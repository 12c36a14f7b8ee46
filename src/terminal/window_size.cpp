#include "terminal/window_size.hpp"

#include "console/screen_buffer.hpp"

#include <algorithm>
#include <string_view>
#include <sys/ioctl.h>

namespace vantaborne {

WindowSize windowSizeOf(int fd) {
    winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) {
        return {};
    }
    return {ws.ws_col, ws.ws_row};
}

bool fitsGame(WindowSize size) {
    if (size.columns == 0 || size.rows == 0) {
        return true;
    }
    return size.columns >= kColumns && size.rows >= kRows;
}

std::string tooSmallNotice(WindowSize size) {
    const std::string lines[] = {
        "Please make this window larger.",
        "The game needs 80 x 25; it has " + std::to_string(size.columns) + " x " +
            std::to_string(size.rows) + ".",
    };
    // Default colours, clear, then each line from column 1; wrap is off, so a line longer than
    // the window is cut rather than wrapped, and it is cut here too so nothing runs past it.
    std::string out = "\x1b[0m\x1b[H\x1b[2J";
    const int rowsAvailable = std::max(size.rows, 1);
    const std::size_t width = static_cast<std::size_t>(std::max(size.columns, 1));
    int row = 1;
    for (const std::string& line : lines) {
        if (row > rowsAvailable) {
            break;
        }
        out += "\x1b[" + std::to_string(row) + ";1H";
        out += std::string_view(line).substr(0, width);
        ++row;
    }
    // The cursor stays at the end of the notice: should the program end now, the shell's
    // prompt comes below it.
    return out;
}

} // namespace vantaborne
