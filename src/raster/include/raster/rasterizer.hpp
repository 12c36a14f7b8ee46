#pragma once
// Draws the 80 x 25 text screen into a 640 x 400 picture of RGBA pixels (four bytes a pixel,
// red first, alpha always 255, rows from the top), as a VGA card shows it: each cell's glyph in
// its foreground colour on its background colour, a blinking cell in the off phase as its
// background alone.

#include "console/screen_buffer.hpp"
#include "raster/bitmap_font.hpp"
#include "raster/blink.hpp"

#include <cstdint>
#include <span>

namespace vantaborne::raster {

inline constexpr int kWidth = kColumns * kGlyphWidth; // 640
inline constexpr int kHeight = kRows * kGlyphHeight;  // 400
inline constexpr std::size_t kBytesPerPixel = 4;
inline constexpr std::size_t kPictureBytes = std::size_t{kWidth} * kHeight * kBytesPerPixel;

// Whether any cell of the screen blinks, so that its picture changes with the phase.
bool hasBlinkingCells(const ScreenBuffer& screen);

// Draws the one cell at (row, column), counted from 1, into its 8 x 16 pixels of `pixels`.
void rasterizeCell(const Cell& cell, int row, int column, const BitmapFont& font, BlinkPhase phase,
                   std::span<std::uint8_t, kPictureBytes> pixels);

// Draws every cell of `screen` into `pixels`, which holds kPictureBytes bytes.
void rasterize(const ScreenBuffer& screen, const BitmapFont& font, BlinkPhase phase,
               std::span<std::uint8_t, kPictureBytes> pixels);

} // namespace vantaborne::raster
