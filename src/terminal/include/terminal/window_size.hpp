#pragma once
// The terminal window's size, and what the game does when it is too small for 80 x 25.

#include <string>

namespace vantaborne {

struct WindowSize {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The size of the terminal on `fd`; 0 x 0 when the terminal does not say.
WindowSize windowSizeOf(int fd);

// Whether the whole 80 x 25 screen fits. A terminal that does not tell its size is trusted.
bool fitsGame(WindowSize size);

// The bytes that clear the terminal and ask for a larger window, cut to fit `size`.
std::string tooSmallNotice(WindowSize size);

} // namespace vantaborne
