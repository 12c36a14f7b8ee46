/*
 * Turns the text screen into RGBA pixels through a bitmap font, cell by cell, and works out the
 * blink phase from the time since the start. Callers pass the phase in, so one picture shows a
 * single phase throughout.
 */
#include "raster/rasterizer.hpp"

#include <algorithm>

namespace vantaborne::raster {

BlinkPhase blinkPhaseAt(Instant sinceStart) {
    const auto phases = sinceStart / kBlinkPhaseLength;
    return phases % 2 == 0 ? BlinkPhase::on : BlinkPhase::off;
}

Instant nextBlinkChange(Instant sinceStart) {
    // The result lies strictly later than the argument, even on a boundary: exactly two phase
    // lengths in gives three.
    return (sinceStart / kBlinkPhaseLength + 1) * kBlinkPhaseLength;
}

bool hasBlinkingCells(const ScreenBuffer& screen) {
    const auto cells = screen.cells();
    return std::any_of(cells.begin(), cells.end(), [](const Cell& c) { return c.blinking(); });
}

void rasterizeCell(const Cell& cell, int row, int column, const BitmapFont& font, BlinkPhase phase,
                   std::span<std::uint8_t, kPictureBytes> pixels) {
    const Rgb& back = kPcPalette[static_cast<std::size_t>(cell.background())];
    const Rgb& fore = kPcPalette[static_cast<std::size_t>(cell.foreground())];
    // A blinking cell in its off phase keeps its background and loses its glyph.
    const bool hidden = cell.blinking() && phase == BlinkPhase::off;
    const BitmapFont::Glyph& glyph = font.glyph(cell.character);
    for (int y = 0; y < kGlyphHeight; ++y) {
        const std::uint8_t bits = hidden ? 0 : glyph[static_cast<std::size_t>(y)];
        // Rows and columns count from 1, so cell (1, 1) starts at byte 0.
        const std::size_t lineStart =
            (static_cast<std::size_t>((row - 1) * kGlyphHeight + y) * kWidth +
             static_cast<std::size_t>((column - 1) * kGlyphWidth)) *
            kBytesPerPixel;
        std::uint8_t* out = pixels.data() + lineStart;
        for (int x = 0; x < kGlyphWidth; ++x, out += kBytesPerPixel) {
            // Bit 7 is the leftmost pixel, so 0x80 lights x = 0 alone.
            const Rgb& color = ((bits >> (7 - x)) & 1) != 0 ? fore : back;
            out[0] = color.red;
            out[1] = color.green;
            out[2] = color.blue;
            out[3] = 0xFF;
        }
    }
}

void rasterize(const ScreenBuffer& screen, const BitmapFont& font, BlinkPhase phase,
               std::span<std::uint8_t, kPictureBytes> pixels) {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            rasterizeCell(screen.at(row, column), row, column, font, phase, pixels);
        }
    }
}

} // namespace vantaborne::raster
