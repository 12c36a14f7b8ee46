#pragma once
// The 16 colours of the PC text screen (a cell's foreground 0 to 15, background 0 to 7), as
// every back end shows them: exactly, as the VGA card's palette sets them, or as the base
// colours of a terminal's own palette.

#include <array>
#include <cstdint>

namespace vantaborne {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The VGA colour text mode's palette: six-bit DAC levels 0, 42 and 63 (and 21 for the bright
// half), scaled to eight bits as 0x00, 0xAA, 0xFF and 0x55. Colour 6 is brown, not dark
// yellow: its green is halved.
inline constexpr std::array<Rgb, 16> kPcPalette = {{
    {0x00, 0x00, 0x00}, // 0 black
    {0x00, 0x00, 0xAA}, // 1 blue
    {0x00, 0xAA, 0x00}, // 2 green
    {0x00, 0xAA, 0xAA}, // 3 cyan
    {0xAA, 0x00, 0x00}, // 4 red
    {0xAA, 0x00, 0xAA}, // 5 magenta
    {0xAA, 0x55, 0x00}, // 6 brown
    {0xAA, 0xAA, 0xAA}, // 7 white
    {0x55, 0x55, 0x55}, // 8 dark grey
    {0x55, 0x55, 0xFF}, // 9 light blue
    {0x55, 0xFF, 0x55}, // 10 light green
    {0x55, 0xFF, 0xFF}, // 11 light cyan
    {0xFF, 0x55, 0x55}, // 12 light red
    {0xFF, 0x55, 0xFF}, // 13 light magenta
    {0xFF, 0xFF, 0x55}, // 14 yellow
    {0xFF, 0xFF, 0xFF}, // 15 bright white
}};

// The number (0 to 7) of a terminal's base colour (ANSI: black, red, green, yellow, blue,
// magenta, cyan, white) for the PC colour `pcColor` (its bright bit ignored): the PC counts
// blue, green, red in bits 0, 1, 2 and the terminal red, green, blue, so bits 0 and 2 swap.
constexpr int ansiColorOf(int pcColor) {
    return (pcColor & 0x2) | ((pcColor & 0x1) << 2) | ((pcColor & 0x4) >> 2);
}

} // namespace vantaborne
