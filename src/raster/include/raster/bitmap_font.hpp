#pragma once
// An 8 x 16 bitmap font of the 256 code page 437 characters, one byte per glyph row with the
// leftmost pixel in the top bit, as a VGA card holds its character generator.

#include <array>
#include <cstdint>
#include <span>

namespace vantaborne::raster {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

class BitmapFont {
public:
    using Glyph = std::array<std::uint8_t, kGlyphHeight>;

    // A font with every glyph blank.
    BitmapFont() = default;
    // The 256 glyphs of a PC Screen Font file (version 1 or 2) of 8 x 16 glyphs; the glyph at
    // index n is taken as code n. Throws std::invalid_argument for any other file.
    static BitmapFont fromPsf(std::span<const std::uint8_t> file);

    const Glyph& glyph(std::uint8_t code) const { return glyphs_[code]; }
    Glyph& glyph(std::uint8_t code) { return glyphs_[code]; }
    // Whether pixel (x, y) of the glyph is set; x from the left, y from the top.
    bool pixel(std::uint8_t code, int x, int y) const {
        return ((glyphs_[code][static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
    }

private:
    std::array<Glyph, 256> glyphs_{};
};

} // namespace vantaborne::raster
