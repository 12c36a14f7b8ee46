#pragma once
// Brings one row of the terminal up to date: writes the cells that changed in runs, skips
// unchanged stretches where moving is cheaper than rewriting them, and erases blank stretches
// in one go where that is shorter.

#include "console/screen_buffer.hpp"
#include "terminal/color_depth.hpp"
#include "terminal/cursor_moves.hpp"
#include "terminal/pen.hpp"

#include <array>
#include <optional>
#include <string>

namespace vantaborne {

// What the terminal shows on one row; none where it is not known.
using ShownRow = std::array<std::optional<Cell>, kColumns>;

// The terminal's own state as far as the bytes sent so far tell.
struct TerminalState {
    std::optional<Pen> pen;
    TerminalCursor cursor;
};

// Appends the shortest of a few ways of making row `row` show `wanted`; updates `shown` and
// `state` to match.
void paintRow(std::string& out, TerminalState& state, ShownRow& shown, int row,
              std::span<const Cell, kColumns> wanted, ColorDepth depth);

} // namespace vantaborne
