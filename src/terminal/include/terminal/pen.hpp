#pragma once
// The colours the terminal writes with: a PC foreground (0 to 15), background (0 to 7) and
// blink, and the select-graphic-rendition sequence that changes them.

#include "console/screen_buffer.hpp"
#include "terminal/color_depth.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace vantaborne {

struct Pen {
    int foreground = 7;
    int background = 0;
    bool blink = false;

    static Pen of(const Cell& cell) {
        return {cell.foreground(), cell.background(), cell.blinking()};
    }
    std::uint8_t attribute() const {
        return static_cast<std::uint8_t>(foreground | (background << 4) | (blink ? 0x80 : 0));
    }
    friend bool operator==(const Pen&, const Pen&) = default;
};

// The classic terminal colour number (0 to 7) of a PC colour 0 to 7: the PC counts blue,
// green, red in bits 0, 1, 2 and the terminal red, green, blue, so bits 0 and 2 swap.
constexpr int terminalColorOf(int pcColor) {
    return (pcColor & 0x2) | ((pcColor & 0x1) << 2) | ((pcColor & 0x4) >> 2);
}

// The PC text palette's colour as 0xRRGGBB.
std::uint32_t pcPaletteRgb(int pcColor);

// Appends the sequence that takes the terminal from pen `from` (none: unknown) to pen `to`;
// nothing when they are equal. Only the parts that change are sent.
void appendPenChange(std::string& out, const std::optional<Pen>& from, const Pen& to,
                     ColorDepth depth);

} // namespace vantaborne
