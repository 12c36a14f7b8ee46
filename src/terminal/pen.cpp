/*
 * Builds the escape sequence that takes a terminal from one pen to another, naming only what
 * differs. appendPenChange opens and closes the sequence and shares one `first` flag with the
 * helpers, so their parameters join up with single semicolons. The depth decides whether a colour
 * goes out as its exact palette value or as one of the terminal's own colours.
 */
#include "terminal/pen.hpp"

#include <array>
#include <charconv>

namespace vantaborne {
namespace {

constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

void appendNumber(std::string& out, unsigned value) {
    std::array<char, 8> digits{};
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)error;
    out.append(digits.data(), end);
}

// One parameter, with the separator before it when it is not the first.
void appendParameter(std::string& out, bool& first, unsigned value) {
    if (!first) {
        out += ';';
    }
    first = false;
    appendNumber(out, value);
}

// "38;2;r;g;b" (foreground) or "48;2;r;g;b" (background) for an exact palette colour.
void appendRgb(std::string& out, bool& first, unsigned selector, int pcColor) {
    const std::uint32_t rgb = pcPaletteRgb(pcColor);
    appendParameter(out, first, selector);
    appendParameter(out, first, 2);
    appendParameter(out, first, (rgb >> 16) & 0xFF);
    appendParameter(out, first, (rgb >> 8) & 0xFF);
    appendParameter(out, first, rgb & 0xFF);
}

void appendForeground(std::string& out, bool& first, int pcColor, ColorDepth depth) {
    if (depth == ColorDepth::trueColor) {
        appendRgb(out, first, 38, pcColor);
        return;
    }
    // Bright colours 8 to 15 are the terminal's bright foregrounds 90 to 97.
    const unsigned base = pcColor >= 8 ? 90 : 30;
    appendParameter(out, first, base + static_cast<unsigned>(terminalColorOf(pcColor & 7)));
}

void appendBackground(std::string& out, bool& first, int pcColor, ColorDepth depth) {
    if (depth == ColorDepth::trueColor) {
        appendRgb(out, first, 48, pcColor);
        return;
    }
    // There is no bright range here: 12 & 7 is 4, so background 12 gives the same code as 4.
    appendParameter(out, first, 40 + static_cast<unsigned>(terminalColorOf(pcColor & 7)));
}

} // namespace

std::uint32_t pcPaletteRgb(int pcColor) {
    // The mask keeps the index inside the table: 17 gives entry 1.
    return kPalette[static_cast<std::size_t>(pcColor & 15)];
}

void appendPenChange(std::string& out, const std::optional<Pen>& from, const Pen& to,
                     ColorDepth depth) {
    // Equal pens must stop here: with no parameters the sequence would be "ESC [ m", which resets
    // the rendition.
    if (from == to) {
        return;
    }
    out += "\x1b[";
    bool first = true;
    if (!from) {
        // Unknown state: reset everything else (bold, underline, reverse...) first.
        appendParameter(out, first, 0);
    }
    // The reset turns blink off, so an unknown pen counts as not blinking; 25 is sent only after a
    // known blinking pen.
    if (to.blink != (from ? from->blink : false)) {
        appendParameter(out, first, to.blink ? 5 : 25);
    }
    // Unknown to foreground 7 on background 1 in true colour: "0;38;2;170;170;170;48;2;0;0;170".
    if (!from || from->foreground != to.foreground) {
        appendForeground(out, first, to.foreground, depth);
    }
    if (!from || from->background != to.background) {
        appendBackground(out, first, to.background, depth);
    }
    out += 'm';
}

} // namespace vantaborne
