#pragma once
// Where the terminal's cursor is, as far as we know, and the shortest bytes that move it.

#include <string>

namespace vantaborne {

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

// Appends the shortest of the moves that surely bring the cursor from `from` to (row, column)
// whatever the terminal's wrap and line-end settings: a cursor-position sequence, a carriage
// return with line feeds (never on the bottom row, so nothing scrolls), cursor forward,
// backspaces or a column-absolute move within the row.
void appendCursorMove(std::string& out, const TerminalCursor& from, int row, int column);

} // namespace vantaborne
