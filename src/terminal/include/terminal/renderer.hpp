#pragma once
// Turns the model screen into the bytes that bring a terminal's screen up to date: only cells
// that changed, in joined runs, with a colour sequence only where the colour changes. It
// remembers what the terminal shows, like a terminal's own memory of itself.
//
// It never relies on automatic wrap: nothing is written after the last column of a row without
// first moving the cursor, so the bottom right cell can be written without scrolling, with wrap
// on or off. Blank stretches are erased with erase-character, which leaves the current
// background (every terminal in common use does this) and touches only the game's 80 columns.
// Control characters of the model's text are shown as their code page 437 glyphs; the bytes written
// hold no C0 controls but CR, LF (never on the bottom row) and backspace for cursor moves.

#include "console/screen_buffer.hpp"
#include "terminal/color_depth.hpp"
#include "terminal/row_painter.hpp"

#include <array>
#include <string>

namespace vantaborne {

class Renderer {
public:
    explicit Renderer(ColorDepth depth);

    // The bytes that make the terminal show `screen`; the terminal's cursor is left at
    // `cursor` (1-based; a column of 81 is left at 80). Assumes the terminal shows what the
    // previous call produced.
    std::string render(const ScreenBuffer& screen, CursorPosition cursor);
    // The same, with the cursor left wherever the drawing ended. The game's cursor is never
    // shown, so while the game runs moving it after every drawing would be bytes for nothing.
    std::string render(const ScreenBuffer& screen);
    // The bytes that put the terminal's cursor at `cursor`, as the two-argument render does.
    std::string placeCursor(CursorPosition cursor);
    // Whether the terminal's cursor stands on the bottom row, where the line end that a
    // fatal signal's reset writes would scroll the screen.
    bool cursorOnBottomRow() const { return state_.cursor.rowKnown && state_.cursor.row == kRows; }

    // Forgets what the terminal shows (after a suspend, a resize or anything else that may have
    // changed it): the next render repaints every cell.
    void invalidate();

    ColorDepth depth() const { return depth_; }

private:
    ColorDepth depth_;
    std::array<ShownRow, kRows> shown_{}; // what the terminal shows; none: unknown
    TerminalState state_;
};

} // namespace vantaborne
