#include "terminal/cursor_moves.hpp"

#include <cstddef>

namespace vantaborne {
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

} // namespace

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

} // namespace vantaborne
