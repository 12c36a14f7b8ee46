#pragma once
// The text screen as a VGA card shows it: the 16 colours of its palette, the blink of its
// text mode, and the 80 x 25 cells drawn into a 640 x 400 picture of RGBA pixels.

#include "console/palette.hpp"
#include "console/screen_buffer.hpp"
#include "platform/platform.hpp"
#include "raster/bitmap_font.hpp"

#include <array>
#include <cstdint>
#include <span>

namespace vantaborne::raster {

// The blink of a VGA text screen: blinking cells show their character for 16 frames of the
// 70 Hz display and only their background for the next 16, so each phase lasts 16 / 70.086 s
// (about 228 ms) and a full blink takes about 457 ms.

enum class BlinkPhase { on, off };

// How long one phase lasts.
inline constexpr Instant kBlinkPhaseLength = Instant(228'290'000);

// The phase at `sinceStart` after the display began; it begins with the characters shown.
BlinkPhase blinkPhaseAt(Instant sinceStart);
// The first moment after `sinceStart` at which the phase changes.
Instant nextBlinkChange(Instant sinceStart);

// Draws the 80 x 25 text screen into a 640 x 400 picture of RGBA pixels (four bytes a pixel,
// red first, alpha always 255, rows from the top), as a VGA card shows it: each cell's glyph in
// its foreground colour on its background colour, a blinking cell in the off phase as its
// background alone.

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
