#pragma once
// The 80 x 25 cells of the PC text screen, as the video memory holds them: a code page 437
// character and an attribute byte (foreground in bits 0-3, background in bits 4-6, blink in
// bit 7).

#include "formats/text_screen.hpp"

#include <array>
#include <cstdint>
#include <span>

namespace vantaborne {

// The console's text window: the rows that clearing and scrolling reach (row 25 stays).
inline constexpr int kTextWindowRows = 24;

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;

    int foreground() const { return attribute & 0x0F; }
    int background() const { return (attribute >> 4) & 0x07; }
    bool blinking() const { return (attribute & 0x80) != 0; }
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorPosition {
    int row = 1;
    int column = 1;
    friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

class ScreenBuffer {
public:
    // Rows and columns count from 1.
    Cell& at(int row, int column) { return cells_[index(row, column)]; }
    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

    std::span<Cell, kColumns> row(int row) {
        return std::span<Cell, kColumns>(cells_.data() + index(row, 1), kColumns);
    }
    std::span<const Cell, kColumns> row(int row) const {
        return std::span<const Cell, kColumns>(cells_.data() + index(row, 1), kColumns);
    }
    std::span<Cell> cells() { return cells_; }
    std::span<const Cell> cells() const { return cells_; }

    friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;

private:
    static constexpr std::size_t index(int row, int column) {
        return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1);
    }
    std::array<Cell, std::size_t{kRows} * kColumns> cells_{};
};

} // namespace vantaborne
