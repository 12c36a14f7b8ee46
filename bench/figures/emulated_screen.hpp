#pragma once
// An independent terminal emulator (libvterm) that the game's output is fed into, to tell how
// many glyph bytes a stretch of output really changed on screen.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct VTerm;

namespace figures {

class EmulatedScreen {
public:
    EmulatedScreen();
    ~EmulatedScreen();
    EmulatedScreen(const EmulatedScreen&) = delete;
    EmulatedScreen& operator=(const EmulatedScreen&) = delete;

    // Feeds output in and returns the UTF-8 bytes of the glyphs of the cells it changed
    // (character or colours).
    long feed(std::string_view bytes);
    // The text of a row (1-based), as UTF-8.
    std::string row(int row) const;

private:
    struct Cell {
        std::uint32_t character = 0;
        std::uint32_t colors = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    using Cells = std::array<Cell, 80 * 25>;
    Cells snapshot() const;

    VTerm* vt_;
};

} // namespace figures
