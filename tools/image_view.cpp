#include "image_view.hpp"

#include "formats/text_encoding.hpp"

#include <array>
#include <cstdint>

namespace vantaborne::art {
namespace {

// The ANSI colour number of each of the PC's eight base colours.
constexpr std::array<int, 8> kAnsiOf = {0, 4, 2, 6, 1, 5, 3, 7};

std::string escapeFor(std::uint8_t attribute) {
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x07;
    std::string out = "\x1b[0;";
    out += std::to_string((fg < 8 ? 30 : 90) + kAnsiOf[static_cast<std::size_t>(fg & 7)]);
    out += ';';
    out += std::to_string(40 + kAnsiOf[static_cast<std::size_t>(bg)]);
    if ((attribute & 0x80) != 0) {
        out += ";5";
    }
    out += 'm';
    return out;
}

} // namespace

std::string renderAnsi(const ScreenImageFile& image) {
    constexpr std::uint8_t kBlank = ' ';
    constexpr std::uint8_t kGreyOnBlack = 0x07;
    std::array<std::uint8_t, kTextScreenBytes> screen{};
    for (std::size_t i = 0; i < screen.size(); i += 2) {
        screen[i] = kBlank;
        screen[i + 1] = kGreyOnBlack;
    }
    // The whole data goes on the screen cell by cell from the address; a trailing odd byte
    // sets the character of its cell only.
    for (std::size_t i = 0; i < image.data.size(); ++i) {
        const std::size_t at = image.offset + i;
        if (at >= screen.size()) {
            break;
        }
        screen[at] = image.data[i];
    }

    std::string out;
    int current = -1;
    for (int row = 0; row < kTextRows; ++row) {
        for (int col = 0; col < kTextColumns; ++col) {
            const std::size_t at =
                (static_cast<std::size_t>(row) * kTextColumns + static_cast<std::size_t>(col)) * 2;
            if (screen[at + 1] != current) {
                current = screen[at + 1];
                out += escapeFor(screen[at + 1]);
            }
            out += cp437::toUtf8(screen[at]);
        }
        out += "\x1b[0m";
        current = -1;
        if (row + 1 < kTextRows) {
            out += '\n';
        }
    }
    return out;
}

} // namespace vantaborne::art
