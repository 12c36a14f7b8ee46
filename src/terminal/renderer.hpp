#pragma once
// Turns the model screen into the bytes that bring a terminal's screen up to date: only cells
// that changed, in joined runs, with a colour sequence only where the colour changes. It
// remembers what the terminal shows, like a terminal's own memory of itself.

#include <optional>
#include <string>

#include "console/screen_buffer.hpp"

namespace vantaborne {

enum class ColorDepth { ansi16, trueColor };

class Renderer {
public:
    explicit Renderer(ColorDepth depth);

    // The bytes that make the terminal show `screen`; the terminal's cursor is left at
    // `cursor` (1-based). Assumes the terminal shows what the previous call produced.
    std::string render(const ScreenBuffer& screen, CursorPosition cursor);

    // Forgets what the terminal shows (after a suspend, a resize or anything else that may have
    // changed it): the next render repaints every cell.
    void invalidate();

private:
    ColorDepth depth_;
    std::optional<ScreenBuffer> shown_; // what the terminal shows; none: unknown
    // ...
};

} // namespace vantaborne
