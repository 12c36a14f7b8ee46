#include "terminal/renderer.hpp"

#include "console/palette.hpp"
#include "formats/text_encoding.hpp"
#include "terminal/terminal_setup.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace vantaborne {

// ---------------------------------------------------------------------------------------------
// Colours: the pen and the sequences that change it.

ColorDepth colorDepthFromColorTerm(std::string_view colorTerm) {
    return colorTerm == "truecolor" || colorTerm == "24bit" ? ColorDepth::trueColor
                                                            : ColorDepth::ansi16;
}

std::optional<ColorDepth> colorDepthFromEnvironment(std::string_view setting,
                                                    std::string_view colorTerm) {
    if (setting == "16") {
        return ColorDepth::ansi16;
    }
    if (setting == "24bit" || colorDepthFromColorTerm(colorTerm) == ColorDepth::trueColor) {
        return ColorDepth::trueColor;
    }
    return std::nullopt;
}

namespace {

void appendNumber(std::string& out, unsigned value) {
    std::array<char, 8> digits{};
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)error;
    out.append(digits.data(), end);
}

// The parameters of one rendition change, in groups that must stay in one sequence (a 24-bit
// colour's five numbers).
class SgrParameters {
public:
    void add(std::initializer_list<unsigned> group) { groups_.emplace_back(group); }
    bool empty() const { return groups_.empty(); }

    // "ESC [ ... m" sequences of at most kMostPerSequence parameters each.
    void appendTo(std::string& out) const {
        std::size_t inSequence = 0;
        for (const auto& group : groups_) {
            if (inSequence != 0 && inSequence + group.size() > kMostPerSequence) {
                out += 'm';
                inSequence = 0;
            }
            for (unsigned value : group) {
                out += inSequence == 0 ? "\x1b[" : ";";
                appendNumber(out, value);
                ++inSequence;
            }
        }
        if (inSequence != 0) {
            out += 'm';
        }
    }

private:
    static constexpr std::size_t kMostPerSequence = 10;
    std::vector<std::vector<unsigned>> groups_;
};

// "38;2;r;g;b" (foreground) or "48;2;r;g;b" (background) for an exact palette colour.
void addRgb(SgrParameters& sgr, unsigned selector, int pcColor) {
    const std::uint32_t rgb = pcPaletteRgb(pcColor);
    sgr.add({selector, 2, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF});
}

void addForeground(SgrParameters& sgr, const std::optional<Pen>& from, int pcColor,
                   const RenderStyle& style) {
    if (style.depth == ColorDepth::trueColor) {
        addRgb(sgr, 38, pcColor);
        return;
    }
    const auto ansi = static_cast<unsigned>(ansiColorOf(pcColor & 7));
    const bool bright = pcColor >= 8;
    const bool wasBright = from && from->foreground >= 8;
    if (!bright && wasBright) {
        sgr.add({22}); // the Linux console's 90 to 97 turned bold on
    }
    sgr.add({(bright ? 90u : 30u) + ansi});
}

void addBackground(SgrParameters& sgr, int pcColor, const RenderStyle& style) {
    if (style.depth == ColorDepth::trueColor) {
        addRgb(sgr, 48, pcColor);
        return;
    }
    const auto ansi = static_cast<unsigned>(ansiColorOf(pcColor & 7));
    // 8 to 15 only behind a solid glyph: the bright backgrounds 100 to 107.
    sgr.add({(pcColor >= 8 ? 100u : 40u) + ansi});
}

} // namespace

std::uint32_t pcPaletteRgb(int pcColor) {
    const Rgb& color = kPcPalette[static_cast<std::size_t>(pcColor & 15)];
    return (std::uint32_t{color.red} << 16) | (std::uint32_t{color.green} << 8) | color.blue;
}

void appendPenChange(std::string& out, const std::optional<Pen>& from, const Pen& to,
                     const RenderStyle& style) {
    if (from == to) {
        return;
    }
    SgrParameters sgr;
    if (!from) {
        // Unknown state: reset everything else (bold, underline, reverse...) first.
        sgr.add({0});
    }
    // Where the terminal shows SGR 5 as a background, a blinking cell keeps its colours.
    const bool toBlink = to.blink && style.blink;
    if (toBlink != (from ? from->blink && style.blink : false)) {
        sgr.add({toBlink ? 5u : 25u});
    }
    if (!from || from->foreground != to.foreground) {
        addForeground(sgr, from, to.foreground, style);
    }
    if (!from || from->background != to.background) {
        addBackground(sgr, to.background, style);
    }
    sgr.appendTo(out);
}

void appendPenChange(std::string& out, const std::optional<Pen>& from, const Pen& to,
                     ColorDepth depth) {
    RenderStyle style;
    style.depth = depth;
    appendPenChange(out, from, to, style);
}

// ---------------------------------------------------------------------------------------------
// The window: whether the game fits, and the notice when it does not.

bool fitsGame(WindowSize size) {
    if (size.columns == 0 || size.rows == 0) {
        return true;
    }
    return size.columns >= kColumns && size.rows >= kRows;
}

std::string tooSmallNotice(WindowSize size, const std::vector<std::string>& advice) {
    std::vector<std::string> lines = {
        "Please make this window larger.",
        "The game needs 80 x 25; it has " + std::to_string(size.columns) + " x " +
            std::to_string(size.rows) + ".",
        "Press Q to quit (or Ctrl-C).",
    };
    lines.insert(lines.end(), advice.begin(), advice.end());
    // Default colours, clear, then each line from column 1; wrap is off, so a line longer than
    // the window is cut rather than wrapped, and it is cut here too so nothing runs past it.
    std::string out(sequences::kClearWindow);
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

// ---------------------------------------------------------------------------------------------
// Cursor moves: the shortest bytes that bring the cursor where it must go.

namespace {

// "ESC [ n <final>", with n left out when it is 1.
std::string countedSequence(int n, char final) {
    std::string s = "\x1b[";
    if (n != 1) {
        s += std::to_string(n);
    }
    s += final;
    return s;
}

// Cursor position: "ESC [ row ; column H", shortened where the defaults of 1 allow it.
std::string cursorPosition(int row, int column) {
    std::string s = "\x1b[";
    if (row != 1 || column != 1) {
        s += std::to_string(row);
    }
    if (column != 1) {
        s += ';';
        s += std::to_string(column);
    }
    s += 'H';
    return s;
}

// From column 1 of a row to `column` of the same row.
std::string forwardFromFirstColumn(int column) {
    return column == 1 ? std::string() : countedSequence(column - 1, 'C');
}

void keepShorter(std::string& best, std::string candidate) {
    if (candidate.size() < best.size()) {
        best = std::move(candidate);
    }
}

// Appends the shortest of the moves that surely bring the cursor from `from` to (row, column)
// whatever the terminal's wrap and line-end settings: a cursor-position sequence, a carriage
// return with line feeds (never on the bottom row, so nothing scrolls), cursor forward,
// backspaces or a column-absolute move within the row.
void appendCursorMove(std::string& out, const TerminalCursor& from, int row, int column) {
    if (from.rowKnown && from.columnKnown && from.row == row && from.column == column) {
        return;
    }
    std::string best = cursorPosition(row, column);
    if (from.rowKnown && from.row == row) {
        keepShorter(best, "\r" + forwardFromFirstColumn(column));
        if (from.columnKnown && column > from.column) {
            keepShorter(best, countedSequence(column - from.column, 'C'));
        }
        if (from.columnKnown && column < from.column) {
            const auto back = static_cast<std::size_t>(from.column - column);
            keepShorter(best, std::string(back, '\b'));
        }
        // Column absolute: "ESC [ column G", the column left out when it is 1.
        keepShorter(best, countedSequence(column, 'G'));
    }
    // Line feeds only go down and never start on the bottom row, so they cannot scroll.
    if (from.rowKnown && row > from.row && row - from.row <= 4) {
        keepShorter(best, "\r" + std::string(static_cast<std::size_t>(row - from.row), '\n') +
                              forwardFromFirstColumn(column));
    }
    out += best;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Rows: painting one row of the terminal up to date.

namespace {

// Appends the bytes of code page 437's `code`: its UTF-8, or in an 8-bit terminal its byte,
// switching to and from the DEC Special Graphics set as needed (`lineDrawing`: the set in
// use).
void appendGlyph(std::string& out, bool& lineDrawing, std::uint8_t code, const RenderStyle& style) {
    if (!style.eightBit) {
        out += cp437::toUtf8(code);
        return;
    }
    const EightBitGlyph& glyph = (*style.eightBit)[code];
    if (glyph.solid || (glyph.halfBlock && style.backgroundIsExact())) {
        out += ' '; // a blank is a blank in either set
        return;
    }
    if (lineDrawing != glyph.lineDrawing) {
        out += glyph.lineDrawing ? "\x1b(0" : "\x1b(B";
        lineDrawing = glyph.lineDrawing;
    }
    out += glyph.byte;
}

// Back to the ordinary set if the line-drawing set is in use.
void endLineDrawing(std::string& out, bool& lineDrawing) {
    if (lineDrawing) {
        out += "\x1b(B";
        lineDrawing = false;
    }
}

// Whether `cell` is drawn as a blank on its foreground colour: a full block that does not blink
// where the background shows the colour exactly, in an 8-bit set the glyphs that stand for one
// (the full block, the dark shade; the half blocks where the colours are exact).
bool drawnAsBlankOnItsColour(const Cell& cell, const RenderStyle& style) {
    if (style.eightBit) {
        const EightBitGlyph& glyph = (*style.eightBit)[cell.character];
        return glyph.solid || (glyph.halfBlock && style.backgroundIsExact());
    }
    return cell.character == 219 && !cell.blinking() && style.backgroundIsExact();
}

// Codes that show no ink: 0 and 32 (both shown as a space) and 255 (a no-break space).
constexpr bool isBlankCode(std::uint8_t code) {
    return code == 0 || code == ' ' || code == 255;
}

// Codes an erase leaves behind (a space).
constexpr bool isErasedCode(std::uint8_t code) {
    return code == 0 || code == ' ';
}

// When two cells look the same on the screen: the same glyph and background, and for a glyph
// that shows any ink, the same foreground and blink. A blank shows no ink, so its foreground
// and blink do not matter.
constexpr bool looksSame(const Cell& a, const Cell& b) {
    const bool sameGlyph =
        a.character == b.character || (isErasedCode(a.character) && isErasedCode(b.character));
    if (!sameGlyph || a.background() != b.background()) {
        return false;
    }
    return isBlankCode(a.character) ||
           (a.foreground() == b.foreground() && a.blinking() == b.blinking());
}

// Paints one row into its own buffer, so that several ways of painting can be tried and the
// shortest kept.
class Painter {
public:
    Painter(const TerminalState& state, const ShownRow& shown, int row,
            std::span<const Cell, kColumns> wanted, const RenderStyle& style)
        : state_(state), shown_(shown), row_(row), wanted_(wanted), style_(&style) {}

    // The first column in [from, to] whose cell must change; 0 when there is none.
    int nextChanged(int from, int to = kColumns) const {
        for (int c = from; c <= to; ++c) {
            const auto& shown = shown_[index(c)];
            if (!shown || !looksSame(*shown, wanted(c))) {
                return c;
            }
        }
        return 0;
    }

    // Writes the changed cells of columns [from, to] in runs. An unchanged stretch between two
    // changes is written again when that is no longer than moving over it.
    void writeChanges(int from, int to) {
        int c = nextChanged(from, to);
        if (c == 0) {
            return;
        }
        moveTo(c);
        write(c);
        for (int next = nextChanged(c + 1, to); next != 0; next = nextChanged(c + 1, to)) {
            if (next == c + 1) {
                write(next);
            } else {
                Painter through = *this;
                for (int k = c + 1; k <= next; ++k) {
                    through.write(k);
                }
                Painter jump = *this;
                jump.moveTo(next);
                jump.write(next);
                *this =
                    through.out_.size() <= jump.out_.size() ? std::move(through) : std::move(jump);
            }
            c = next;
        }
    }

    // Erases from column `from` to the end of the row, leaving blanks on `background`, not
    // blinking (an erase takes the pen's blink with it on the Linux console).
    void eraseToEnd(int from, int background) {
        moveTo(from);
        const Pen pen =
            state_.pen ? Pen{state_.pen->foreground, background, false} : Pen{7, background, false};
        setPen(pen);
        const int count = kColumns + 1 - from;
        if (style_->backColorErase) {
            // Erase-character, not erase-in-line: a wider window keeps what lies right of the
            // game's 80 columns.
            out_ += "\x1b[";
            if (count != 1) {
                out_ += std::to_string(count);
            }
            out_ += 'X';
        } else {
            // Without back-colour erase an erase leaves the terminal's default background.
            out_.append(static_cast<std::size_t>(count), ' ');
            state_.cursor = TerminalCursor{row_, kColumns, true, false};
        }
        const Cell blank{' ', Pen{pen.foreground, background, false}.attribute()};
        for (int c = from; c <= kColumns; ++c) {
            shown_[index(c)] = blank;
        }
    }

    // The first column of the blank stretch, all on one background, that ends the wanted row;
    // 0 when the row does not end in a blank.
    int blankTailStart() const {
        if (!isErasedCode(wanted(kColumns).character)) {
            return 0;
        }
        const int background = wanted(kColumns).background();
        int c = kColumns;
        while (c > 1 && isErasedCode(wanted(c - 1).character) &&
               wanted(c - 1).background() == background) {
            --c;
        }
        return c;
    }

    // The background most of the blanks from column `from` on are wanted in; -1 if none.
    int commonBlankBackground(int from) const {
        std::array<int, 8> counts{};
        for (int c = from; c <= kColumns; ++c) {
            if (isErasedCode(wanted(c).character)) {
                ++counts[static_cast<std::size_t>(wanted(c).background())];
            }
        }
        int best = -1;
        int bestCount = 0;
        for (int b = 0; b < 8; ++b) {
            if (counts[static_cast<std::size_t>(b)] > bestCount) {
                best = b;
                bestCount = counts[static_cast<std::size_t>(b)];
            }
        }
        return best;
    }

    const Cell& wanted(int c) const { return wanted_[index(c)]; }
    const std::string& out() const { return out_; }
    const TerminalState& state() const { return state_; }
    const ShownRow& shown() const { return shown_; }

private:
    static std::size_t index(int column) { return static_cast<std::size_t>(column - 1); }

    void moveTo(int column) {
        appendCursorMove(out_, state_.cursor, row_, column);
        state_.cursor = TerminalCursor::at(row_, column);
    }

    void setPen(const Pen& pen) {
        appendPenChange(out_, state_.pen, pen, *style_);
        state_.pen = pen;
    }

    // Writes the wanted cell at the cursor, which is at column `c`. A blank keeps the pen's
    // foreground, which does not show, and never blinks: the Linux console shows blink as a
    // bright background.
    void write(int c) {
        const Cell& cell = wanted(c);
        const bool blank = isBlankCode(cell.character);
        if (drawnAsBlankOnItsColour(cell, *style_)) {
            // A blank on the glyph's colour; the pen's foreground and blink do not show.
            setPen(state_.pen ? Pen{state_.pen->foreground, cell.foreground(), false}
                              : Pen{7, cell.foreground(), false});
            if (style_->eightBit) {
                appendGlyph(out_, state_.lineDrawing, cell.character, *style_);
            } else {
                out_ += ' ';
            }
            shown_[index(c)] = cell;
        } else {
            Pen pen = Pen::of(cell);
            if (blank) {
                pen.blink = false;
                pen.foreground = state_.pen ? state_.pen->foreground : pen.foreground;
            }
            setPen(pen);
            appendGlyph(out_, state_.lineDrawing, cell.character, *style_);
            shown_[index(c)] = Cell{cell.character, state_.pen->attribute()};
        }
        state_.cursor = c < kColumns ? TerminalCursor::at(row_, c + 1)
                                     : TerminalCursor{row_, kColumns, true, false};
    }

    std::string out_;
    TerminalState state_;
    ShownRow shown_;
    int row_;
    std::span<const Cell, kColumns> wanted_;
    const RenderStyle* style_;
};

// Appends the shortest of a few ways of making row `row` show `wanted`: the changed cells
// written in runs, unchanged stretches skipped where moving is cheaper than rewriting them, and
// blank stretches erased in one go where that is shorter. Updates `shown` and `state` to match.
void paintRow(std::string& out, TerminalState& state, ShownRow& shown, int row,
              std::span<const Cell, kColumns> wanted, const RenderStyle& style) {
    const Painter start(state, shown, row, wanted, style);
    const int firstChange = start.nextChanged(1);
    if (firstChange == 0) {
        return;
    }

    // Every cell written as it is.
    Painter best = start;
    best.writeChanges(1, kColumns);

    auto keepIfShorter = [&best](Painter&& candidate) {
        if (candidate.out().size() < best.out().size()) {
            best = std::move(candidate);
        }
    };

    // The changes written up to a blank tail, which is then erased.
    if (const int tail = start.blankTailStart(); tail != 0) {
        if (const int tailChange = start.nextChanged(tail); tailChange != 0) {
            Painter erasingTail = start;
            erasingTail.writeChanges(1, tailChange - 1);
            erasingTail.eraseToEnd(tailChange, start.wanted(kColumns).background());
            keepIfShorter(std::move(erasingTail));
        }
    }

    // The row erased from its first change on, then what is not blank written over it.
    if (const int background = start.commonBlankBackground(firstChange); background >= 0) {
        Painter erasingFirst = start;
        erasingFirst.eraseToEnd(firstChange, background);
        erasingFirst.writeChanges(firstChange, kColumns);
        keepIfShorter(std::move(erasingFirst));
    }

    out += best.out();
    state = best.state();
    shown = best.shown();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The renderer: every row, and the cursor.

Renderer::Renderer(ColorDepth depth) : Renderer(RenderStyle()) {
    style_.depth = depth;
}

Renderer::Renderer(RenderStyle style) : style_(style) {}

std::string Renderer::render(const ScreenBuffer& screen, CursorPosition cursor) {
    std::string out = render(screen);
    out += placeCursor(cursor); // after the drawing, which moves the cursor itself
    return out;
}

std::string Renderer::render(const ScreenBuffer& screen) {
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
        paintRow(out, state_, shown_[static_cast<std::size_t>(row - 1)], row, screen.row(row),
                 style_);
    }
    // Whatever comes next (a notice, the shell) is written in the ordinary set.
    endLineDrawing(out, state_.lineDrawing);
    return out;
}

std::string Renderer::placeCursor(CursorPosition cursor) {
    std::string out;
    const int row = std::clamp(cursor.row, 1, kRows);
    const int column = std::clamp(cursor.column, 1, kColumns);
    appendCursorMove(out, state_.cursor, row, column);
    state_.cursor = TerminalCursor::at(row, column);
    return out;
}

void Renderer::setDepth(ColorDepth depth) {
    style_.depth = depth;
    invalidate();
}

void Renderer::restyle(const RenderStyle& style) {
    style_ = style;
    invalidate();
}

void Renderer::invalidate() {
    for (ShownRow& row : shown_) {
        row.fill(std::nullopt);
    }
    state_ = TerminalState{};
}

// ---------------------------------------------------------------------------------------------
// The last screen in a window too small for it

std::string drawWithin(const ScreenBuffer& screen, CursorPosition cursor, WindowSize size,
                       const RenderStyle& style) {
    const int rows = std::clamp(size.rows, 1, kRows);
    const int columns = std::clamp(size.columns, 1, kColumns);
    // Every row from its first column, and no further than the window: wrap is off, so a
    // glyph past the last column would overwrite the last one.
    std::string out(sequences::kClearWindow);
    std::optional<Pen> pen;
    bool lineDrawing = false;
    for (int row = 1; row <= rows; ++row) {
        out += "\x1b[" + std::to_string(row) + "H";
        for (int column = 1; column <= columns; ++column) {
            const Cell& cell = screen.at(row, column);
            Pen wanted = Pen::of(cell);
            const bool blankOnColour = drawnAsBlankOnItsColour(cell, style);
            if (blankOnColour) {
                wanted = Pen{cell.foreground(), cell.foreground(), false};
            }
            appendPenChange(out, pen, wanted, style);
            pen = wanted;
            if (blankOnColour && !style.eightBit) {
                out += ' ';
            } else {
                appendGlyph(out, lineDrawing, cell.character, style);
            }
        }
    }
    endLineDrawing(out, lineDrawing);
    out += "\x1b[" + std::to_string(std::clamp(cursor.row, 1, rows)) + ";" +
           std::to_string(std::clamp(cursor.column, 1, columns)) + "H";
    return out;
}

} // namespace vantaborne
