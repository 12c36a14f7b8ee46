/*
 * Replays terminal output into a libvterm screen of 25 rows by 80 columns and counts what it
 * changed. The emulator keeps its state between calls, so each feed builds on the earlier ones;
 * feed compares a snapshot from before the bytes with one from after.
 */
#include "emulated_screen.hpp"

#include <vterm.h>

namespace figures {
namespace {

int utf8Length(std::uint32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Bit 24 marks a palette index, so index 5 gives 0x1000005 and cannot equal the RGB colour
// 0x000005.
std::uint32_t colorKey(const VTermColor& c) {
    if (VTERM_COLOR_IS_INDEXED(&c)) {
        return 0x1000000u | c.indexed.idx;
    }
    return static_cast<std::uint32_t>(c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue);
}

} // namespace

EmulatedScreen::EmulatedScreen() : vt_(vterm_new(25, 80)) {
    vterm_set_utf8(vt_, 1);
    VTermScreen* screen = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen, 1);
}

EmulatedScreen::~EmulatedScreen() {
    vterm_free(vt_);
}

EmulatedScreen::Cells EmulatedScreen::snapshot() const {
    Cells cells{};
    VTermScreen* screen = vterm_obtain_screen(vt_);
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
            Cell& out = cells[static_cast<std::size_t>(r * 80 + c)];
            // An empty cell holds 0; stored as a space, it does not count as changed when a space
            // in the same colours is printed there.
            out.character = cell.chars[0] == 0 ? ' ' : cell.chars[0];
            out.colors =
                colorKey(cell.fg) * 31u ^ colorKey(cell.bg) ^ (cell.attrs.blink ? 0x80000000u : 0u);
        }
    }
    return cells;
}

long EmulatedScreen::feed(std::string_view bytes) {
    const Cells before = snapshot();
    vterm_input_write(vt_, bytes.data(), bytes.size());
    const Cells after = snapshot();
    long glyphBytes = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Only the net effect counts: a cell written twice in one call is counted once, and one
        // put back as it was adds nothing.
        if (!(after[i] == before[i])) {
            glyphBytes += utf8Length(after[i].character);
        }
    }
    return glyphBytes;
}

std::string EmulatedScreen::row(int row) const {
    const Cells cells = snapshot();
    std::string text;
    for (int c = 0; c < 80; ++c) {
        // Row 2 starts at index 80; rows outside 1 to 25 would index past the array.
        const std::uint32_t ch = cells[static_cast<std::size_t>((row - 1) * 80 + c)].character;
        if (ch < 0x80) {
            text += static_cast<char>(ch);
        } else if (ch < 0x800) {
            text += static_cast<char>(0xC0 | (ch >> 6));
            text += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (ch >> 12));
            text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return text;
}

} // namespace figures
