#include "terminal/renderer.hpp"

#include <algorithm>

namespace vantaborne {

Renderer::Renderer(ColorDepth depth) : depth_(depth) {}

std::string Renderer::render(const ScreenBuffer& screen, CursorPosition cursor) {
    std::string out = render(screen);
    out += placeCursor(cursor); // after the drawing, which moves the cursor itself
    return out;
}

std::string Renderer::render(const ScreenBuffer& screen) {
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
        paintRow(out, state_, shown_[static_cast<std::size_t>(row - 1)], row, screen.row(row),
                 depth_);
    }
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

void Renderer::invalidate() {
    for (ShownRow& row : shown_) {
        row.fill(std::nullopt);
    }
    state_ = TerminalState{};
}

} // namespace vantaborne
