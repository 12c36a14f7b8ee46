#include "image_view.hpp"

#include "console/palette.hpp"
#include "console/video_memory.hpp"
#include "formats/text_encoding.hpp"

#include <array>
#include <cstdint>

namespace vantaborne::art {
namespace {

std::string escapeFor(std::uint8_t attribute) {
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x07;
    std::string out = "\x1b[0;";
    out += std::to_string((fg < 8 ? 30 : 90) + ansiColorOf(fg));
    out += ';';
    out += std::to_string(40 + ansiColorOf(bg));
    if ((attribute & 0x80) != 0) {
        out += ";5";
    }
    out += 'm';
    return out;
}

} // namespace

std::string renderAnsi(const ScreenImageFile& image) {
    // A blank screen (grey blanks on black, as a cell starts), the image placed on it as the
    // game places its pictures.
    ScreenBuffer screen;
    placeScreenImage(screen, image.segment, image.offset, image.data);

    std::string out;
    int current = -1;
    for (int row = 1; row <= kRows; ++row) {
        for (const Cell& cell : screen.row(row)) {
            if (cell.attribute != current) {
                current = cell.attribute;
                out += escapeFor(cell.attribute);
            }
            out += cp437::toUtf8(cell.character);
        }
        out += "\x1b[0m";
        current = -1;
        if (row < kRows) {
            out += '\n';
        }
    }
    return out;
}

} // namespace vantaborne::art
