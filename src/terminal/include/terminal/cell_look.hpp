#pragma once
// When two cells look the same on the screen: the same glyph and background, and for a glyph
// that shows any ink, the same foreground and blink. A blank shows no ink, so its foreground
// and blink do not matter.

#include "console/screen_buffer.hpp"

#include <cstdint>

namespace vantaborne {

// Codes that show no ink: 0 and 32 (both shown as a space) and 255 (a no-break space).
constexpr bool isBlankCode(std::uint8_t code) {
    return code == 0 || code == ' ' || code == 255;
}

// Codes an erase leaves behind (a space).
constexpr bool isErasedCode(std::uint8_t code) {
    return code == 0 || code == ' ';
}

constexpr bool looksSame(const Cell& a, const Cell& b) {
    const bool sameGlyph =
        a.character == b.character || (isErasedCode(a.character) && isErasedCode(b.character));
    if (!sameGlyph || a.background() != b.background()) {
        return false;
    }
    return isBlankCode(a.character) ||
           (a.foreground() == b.foreground() && a.blinking() == b.blinking());
}

} // namespace vantaborne
