/*
 * Turns a PC Screen Font file into a table of 256 glyphs. The header is checked first and reduced
 * to an offset and a count, so one copying loop serves both versions. An unsuitable file throws
 * before any glyph is copied.
 */
#include "raster/bitmap_font.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vantaborne::raster {
namespace {

constexpr std::size_t kGlyphCount = 256;

std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Bytes 20 01 00 00 give 0x0120, or 288. The caller must ensure that at + 3 is in range.
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

[[noreturn]] void refuse(const char* why) {
    throw std::invalid_argument(std::string("not an 8 x 16 PC screen font: ") + why);
}

// Where the glyphs begin and how many the file holds.
struct Layout {
    std::size_t glyphsAt = 0;
    std::size_t glyphCount = 0;
};

Layout readHeader(std::span<const std::uint8_t> file) {
    // Version 1: 36 04, mode (bit 0: 512 glyphs), bytes per glyph (its height).
    if (file.size() >= 4 && file[0] == 0x36 && file[1] == 0x04) {
        // Version 1 stores no width, as its glyphs are always 8 pixels wide, so only the height
        // needs checking.
        if (file[3] != kGlyphHeight) {
            refuse("its glyphs are not 16 rows high");
        }
        return Layout{4, (file[2] & 0x01) != 0 ? 512u : 256u};
    }
    // Version 2: 72 B5 4A 86, version, header size, flags, glyph count, bytes per glyph,
    // height, width.
    if (file.size() >= 32 && file[0] == 0x72 && file[1] == 0xB5 && file[2] == 0x4A &&
        file[3] == 0x86) {
        const std::uint32_t headerSize = littleEndian32(file, 8);
        const std::uint32_t count = littleEndian32(file, 16);
        const std::uint32_t bytesPerGlyph = littleEndian32(file, 20);
        if (littleEndian32(file, 24) != kGlyphHeight || littleEndian32(file, 28) != kGlyphWidth ||
            bytesPerGlyph != kGlyphHeight) {
            refuse("its glyphs are not 8 x 16");
        }
        // The offset comes from the file, so a header longer than 32 bytes is skipped whole.
        return Layout{headerSize, count};
    }
    refuse("no PSF header");
}

} // namespace

BitmapFont BitmapFont::fromPsf(std::span<const std::uint8_t> file) {
    const Layout layout = readHeader(file);
    // Must come before subspan, which does not check its range. A version 1 file needs 4 + 256 *
    // 16 = 4100 bytes; glyphs past the first 256 are ignored.
    if (layout.glyphCount < kGlyphCount ||
        file.size() < layout.glyphsAt + kGlyphCount * kGlyphHeight) {
        refuse("fewer than 256 glyphs");
    }
    BitmapFont font;
    for (std::size_t code = 0; code < kGlyphCount; ++code) {
        const auto rows = file.subspan(layout.glyphsAt + code * kGlyphHeight, kGlyphHeight);
        std::copy(rows.begin(), rows.end(), font.glyphs_[code].begin());
    }
    return font;
}

} // namespace vantaborne::raster
