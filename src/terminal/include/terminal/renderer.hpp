#pragma once
// The terminal writer: turns the model screen into the bytes that bring a terminal's screen up
// to date. Only cells that changed are sent, in joined runs, with a colour sequence only where
// the colour changes; it remembers what the terminal shows, like a terminal's own memory of
// itself. Pure: it computes bytes and writes none.
//
// It never relies on automatic wrap: nothing is written after the last column of a row without
// first moving the cursor, so the bottom right cell can be written without scrolling, with wrap
// on or off. Where the terminal erases in the current background (back-colour erase), blank
// stretches are erased with erase-character, which touches only the game's 80 columns;
// elsewhere (GNU screen without defbce) blanks are written as blanks. Control characters of the
// model's text are shown as their code page 437 glyphs, in UTF-8 or, in a terminal with an
// 8-bit character set, through the DEC Special Graphics set and the locale's own letters; the
// bytes written hold no C0 controls but ESC, which starts every escape sequence, CR, LF (never on
// the bottom row) and backspace for cursor moves, and never a byte from 0x80 to 0x9F, which an
// 8-bit terminal would obey.

#include "console/screen_buffer.hpp"
#include "terminal/character_sets.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {

// How many colours the terminal can show: the 16 of the classic palette, or 24-bit colour in
// which the PC's own palette can be given exactly.
enum class ColorDepth { ansi16, trueColor };

// The depth to use, given the value of the COLORTERM environment variable (empty when it is
// not set): "truecolor" and "24bit" promise 24-bit colour.
ColorDepth colorDepthFromColorTerm(std::string_view colorTerm);

// The depth the game's environment settles, if any: VANTABORNE_COLORS (`setting`) "16" or
// "24bit" decides; otherwise a COLORTERM that promises 24-bit colour. None: the terminal must
// be asked.
std::optional<ColorDepth> colorDepthFromEnvironment(std::string_view setting,
                                                    std::string_view colorTerm);

// How to write for one terminal: its colour depth, whether it erases in the current background
// (terminfo's bce) and its character set (none: UTF-8). The bright colours are 90 to 97
// everywhere: every terminal measured takes them, the Linux console as bold and a colour, also
// where terminfo says it has 8 colours (xterm, screen, linux, mlterm), and bold instead would
// give mlterm a bold glyph in the dark colour.
// `blink` false: SGR 5 is left out, where the terminal shows it as a steady background. With
// `exactColors` (the PC's palette loaded into the terminal's 16) or 24-bit colour, a background
// shows a colour exactly: a full block of one colour that does not blink is drawn as a blank on
// that colour, which leaves no line of the background between rows whatever the font's
// metrics, and in an 8-bit character set so are the shades and half blocks closest to it.
struct RenderStyle {
    ColorDepth depth = ColorDepth::ansi16;
    bool backColorErase = true;
    std::optional<EightBitGlyphs> eightBit;
    bool blink = true;
    bool exactColors = false;

    bool backgroundIsExact() const { return exactColors || depth == ColorDepth::trueColor; }
};

// The colours the terminal writes with: a PC foreground (0 to 15), background (0 to 7; 8 to
// 15 only for a solid glyph in a bright colour) and blink.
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

// The PC text palette's colour (console/palette.hpp) as 0xRRGGBB.
std::uint32_t pcPaletteRgb(int pcColor);

// Appends the select-graphic-rendition sequence that takes the terminal from pen `from` (none:
// unknown) to pen `to`; nothing when they are equal. Only the parts that change are sent, and
// the intensity is put back (SGR 22) when the foreground goes from a bright colour to a dark
// one: the Linux console takes 90 to 97 as bold and a colour, and 30 to 37 leave bold on. A
// sequence holds at most 10 parameters (mlterm drops the rest of longer ones); more go out in
// a second sequence.
void appendPenChange(std::string& out, const std::optional<Pen>& from, const Pen& to,
                     const RenderStyle& style);
void appendPenChange(std::string& out, const std::optional<Pen>& from, const Pen& to,
                     ColorDepth depth);

// The terminal window's size in cells; 0 x 0 when the terminal does not say.
struct WindowSize {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Whether the whole 80 x 25 screen fits. A terminal that does not tell its size is trusted.
bool fitsGame(WindowSize size);

// The bytes that clear the terminal and ask for a larger window, with the lines of `advice`
// after it (how this terminal gets the rows), cut to fit `size`.
std::string tooSmallNotice(WindowSize size, const std::vector<std::string>& advice = {});

// The bytes that clear a window too small for the game and draw as much of `screen` as fits,
// from its top left corner, leaving the cursor at `cursor` kept within the window.
std::string drawWithin(const ScreenBuffer& screen, CursorPosition cursor, WindowSize size,
                       const RenderStyle& style);

// Where the terminal's cursor is, as far as the bytes sent so far tell.
struct TerminalCursor {
    // Rows and columns from 1. `rowKnown` false: nothing is known (before the first drawing).
    int row = 1;
    int column = 1;
    bool rowKnown = false;
    // False after writing the last column: the cursor stays on column 80, or waits there to
    // wrap where automatic wrap is on, so only moves that set the column are safe.
    bool columnKnown = false;

    static TerminalCursor at(int row, int column) { return {row, column, true, true}; }
};

// What the terminal shows on one row; none where it is not known.
using ShownRow = std::array<std::optional<Cell>, kColumns>;

// The terminal's own state as far as the bytes sent so far tell.
struct TerminalState {
    std::optional<Pen> pen;
    TerminalCursor cursor;
    // Whether the DEC Special Graphics set is in use (8-bit terminals). Every drawing, and
    // every reset the game writes, ends in the ordinary set.
    bool lineDrawing = false;
};

class Renderer {
public:
    explicit Renderer(ColorDepth depth);
    explicit Renderer(RenderStyle style);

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

    ColorDepth depth() const { return style_.depth; }
    const RenderStyle& style() const { return style_; }
    // Draws with `depth` (or `style`) from now on; the next render repaints every cell in it.
    void setDepth(ColorDepth depth);
    void restyle(const RenderStyle& style);

private:
    RenderStyle style_;
    std::array<ShownRow, kRows> shown_{}; // what the terminal shows; none: unknown
    TerminalState state_;
};

} // namespace vantaborne
