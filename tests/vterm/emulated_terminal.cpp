/*
 * Feeds output bytes to libvterm and turns its resulting screen state back into PC terms, so tests
 * can compare cells and the cursor with a model. The constructor prepares the screen before any
 * write; a callback counts rows pushed off the top while bytes are parsed.
 */
#include "emulated_terminal.hpp"

#include "formats/text_encoding.hpp"

#include <array>
#include <cstdint>

namespace vantaborne::testing {
namespace {

// The PC colour of each of the terminal's 8 classic colour numbers.
constexpr std::array<int, 8> kPcOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC text palette.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

int pcColorOf(const VTermColor& color) {
    // Default colours are tested first because their flags accompany an indexed or RGB value; -1
    // keeps them from matching a real PC colour.
    if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) {
        return -1;
    }
    if (VTERM_COLOR_IS_INDEXED(&color)) {
        const int index = color.indexed.idx;
        // The low three bits are remapped and the bright bit kept: index 12 gives kPcOfAnsi[4] + 8
        // = 9.
        return index < 16 ? kPcOfAnsi[static_cast<std::size_t>(index & 7)] + (index & 8) : -1;
    }
    const std::uint32_t rgb = (std::uint32_t{color.rgb.red} << 16) |
                              (std::uint32_t{color.rgb.green} << 8) | color.rgb.blue;
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i] == rgb) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

EmulatedTerminal::EmulatedTerminal(int rows, int columns) : vt_(vterm_new(rows, columns)) {
    vterm_set_utf8(vt_.get(), 1);
    screen_ = vterm_obtain_screen(vt_.get());
    callbacks_.sb_pushline = &EmulatedTerminal::onPushLine;
    // libvterm keeps both pointers, so this object must stay at the same address.
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
}

int EmulatedTerminal::onPushLine(int, const VTermScreenCell*, void* user) {
    ++static_cast<EmulatedTerminal*>(user)->scrolled_;
    return 1;
}

void EmulatedTerminal::write(std::string_view bytes) {
    vterm_input_write(vt_.get(), bytes.data(), bytes.size());
}

EmulatedTerminal::Seen EmulatedTerminal::at(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    Seen seen;
    // An erased cell holds no character and reads as a space.
    const char32_t character = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    // Combined or double-width characters leave the code at -1.
    if (cell.chars[1] == 0 && cell.width == 1) {
        if (auto code = cp437::fromUnicode(character)) {
            seen.code = *code;
        }
    }
    seen.foreground = pcColorOf(cell.fg);
    seen.background = pcColorOf(cell.bg);
    seen.blink = cell.attrs.blink != 0;
    if (cell.attrs.reverse || cell.attrs.bold || cell.attrs.underline || cell.attrs.italic) {
        seen.code = -1; // an attribute the game never asks for
    }
    return seen;
}

CursorPosition EmulatedTerminal::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
    // With a wrap pending after column 80, libvterm still reports column 80, not 81.
    return {pos.row + 1, pos.col + 1};
}

} // namespace vantaborne::testing
