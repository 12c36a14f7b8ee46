#include "terminal/row_painter.hpp"

#include "formats/text_encoding.hpp"
#include "terminal/cell_look.hpp"

#include <string>
#include <utility>

namespace vantaborne {
namespace {

// Paints one row into its own buffer, so that several ways of painting can be tried and the
// shortest kept.
class Painter {
public:
    Painter(const TerminalState& state, const ShownRow& shown, int row,
            std::span<const Cell, kColumns> wanted, ColorDepth depth)
        : state_(state), shown_(shown), row_(row), wanted_(wanted), depth_(depth) {}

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

    // Erases from column `from` to the end of the row, leaving blanks on `background`.
    void eraseToEnd(int from, int background) {
        moveTo(from);
        const Pen pen = state_.pen ? Pen{state_.pen->foreground, background, state_.pen->blink}
                                   : Pen{7, background, false};
        setPen(pen);
        // Erase-character, not erase-in-line: a wider window keeps what lies right of the
        // game's 80 columns.
        const int count = kColumns + 1 - from;
        out_ += "\x1b[";
        if (count != 1) {
            out_ += std::to_string(count);
        }
        out_ += 'X';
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
        appendPenChange(out_, state_.pen, pen, depth_);
        state_.pen = pen;
    }

    // Writes the wanted cell at the cursor, which is at column `c`. A blank keeps the pen's
    // foreground and blink, since they do not show.
    void write(int c) {
        const Cell& cell = wanted(c);
        const bool keepInk = isBlankCode(cell.character) && state_.pen;
        setPen(keepInk ? Pen{state_.pen->foreground, cell.background(), state_.pen->blink}
                       : Pen::of(cell));
        out_ += cp437::toUtf8(cell.character);
        shown_[index(c)] = Cell{cell.character, state_.pen->attribute()};
        state_.cursor = c < kColumns ? TerminalCursor::at(row_, c + 1)
                                     : TerminalCursor{row_, kColumns, true, false};
    }

    std::string out_;
    TerminalState state_;
    ShownRow shown_;
    int row_;
    std::span<const Cell, kColumns> wanted_;
    ColorDepth depth_;
};

} // namespace

void paintRow(std::string& out, TerminalState& state, ShownRow& shown, int row,
              std::span<const Cell, kColumns> wanted, ColorDepth depth) {
    const Painter start(state, shown, row, wanted, depth);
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

} // namespace vantaborne
