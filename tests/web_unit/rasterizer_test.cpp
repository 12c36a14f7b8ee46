/*
 * Checks how a text screen becomes a picture of four bytes per pixel, and how the font for it is
 * read. The drawing tests fill cells of a ScreenBuffer, pass it through draw with a font whose
 * glyph is known pixel by pixel, and compare single pixels with palette entries. The blink tests
 * check the instants at which phases begin and end. The font tests build small font files in
 * memory, with rows that can be computed from the character code, and end with the font file that
 * the build names.
 */
#include "raster/bitmap_font.hpp"
#include "raster/rasterizer.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace vantaborne::raster {
namespace {

using namespace std::chrono_literals;

// A picture's pixel as RGB.
Rgb pixelAt(const std::vector<std::uint8_t>& picture, int x, int y) {
    // Pixels lie row by row, four bytes each: pixel (2, 1) starts at byte (kWidth + 2) * 4. The
    // fourth byte is checked on each read, so every colour test also tests opacity.
    const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    EXPECT_EQ(picture[at + 3], 0xFF) << "opaque";
    return Rgb{picture[at], picture[at + 1], picture[at + 2]};
}

std::vector<std::uint8_t> draw(const ScreenBuffer& screen, const BitmapFont& font,
                               BlinkPhase phase = BlinkPhase::on) {
    // The span has a fixed length, so the vector must have exactly kPictureBytes. It starts as
    // zeros, and a pixel that was not drawn fails the opacity check in pixelAt.
    std::vector<std::uint8_t> picture(kPictureBytes);
    rasterize(screen, font, phase, std::span<std::uint8_t, kPictureBytes>(picture));
    return picture;
}

// A font whose glyph 'A' is a diagonal line (row y sets pixel y % 8) and whose other glyphs are
// blank: every pixel says whether it is where the glyph puts it.
BitmapFont diagonalFont() {
    BitmapFont font;
    for (int y = 0; y < kGlyphHeight; ++y) {
        // Bit 7 is the leftmost pixel: row 0 holds 0x80, and row 9 holds 0x40, which is pixel 1.
        font.glyph('A')[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(0x80 >> (y % 8));
    }
    return font;
}

TEST(VgaPalette, IsTheVgaTextModesPalette) {
    // Entry 6 breaks the pattern of the dark colours: its green is 0x55 and not 0xAA, which makes
    // it brown instead of dark yellow.
    const std::array<std::uint32_t, 16> expected = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Rgb& c = kPcPalette[i];
        EXPECT_EQ((c.red << 16) | (c.green << 8) | c.blue, expected[i]) << "colour " << i;
    }
}

TEST(Rasterizer, DrawsTheGlyphInTheForegroundOnTheBackgroundInItsCell) {
    // Cell (row 3, column 5): yellow (14) on blue (1); the rest of the screen white on black.
    ScreenBuffer screen;
    screen.at(3, 5) = Cell{'A', 0x1E};
    const auto picture = draw(screen, diagonalFont());
    // The screen counts rows and columns from 1 and the picture counts pixels from 0, so column 5
    // begins after four glyph widths and row 3 after two glyph heights.
    const int left = 4 * kGlyphWidth, top = 2 * kGlyphHeight;
    for (int y = 0; y < kGlyphHeight; ++y) {
        for (int x = 0; x < kGlyphWidth; ++x) {
            const Rgb expected = x == y % 8 ? kPcPalette[14] : kPcPalette[1];
            // An assertion that ends the test at the first wrong pixel, since a misplaced glyph
            // would otherwise report nearly every pixel of the cell.
            ASSERT_EQ(pixelAt(picture, left + x, top + y), expected) << x << "," << y;
        }
    }
    // The cells around it are blanks on black, up to the cell's very edge.
    EXPECT_EQ(pixelAt(picture, left - 1, top), kPcPalette[0]);
    EXPECT_EQ(pixelAt(picture, left + kGlyphWidth, top), kPcPalette[0]);
    EXPECT_EQ(pixelAt(picture, left, top - 1), kPcPalette[0]);
    EXPECT_EQ(pixelAt(picture, left, top + kGlyphHeight), kPcPalette[0]);
}

TEST(Rasterizer, ReachesTheBottomRightCell) {
    ScreenBuffer screen;
    // With counting from 1, this is the last cell there is; a drawing loop that stops one short
    // leaves it out.
    screen.at(kRows, kColumns) = Cell{'A', 0x4F}; // bright white on red
    const auto picture = draw(screen, diagonalFont());
    EXPECT_EQ(pixelAt(picture, kWidth - 1, kHeight - 1), kPcPalette[15]); // row 15: pixel 7
    EXPECT_EQ(pixelAt(picture, kWidth - 8, kHeight - 1), kPcPalette[4]);
}

// One attribute byte in one blink phase, with the two palette indices that must come out.
struct AttributeCase {
    std::uint8_t attribute;
    BlinkPhase phase;
    int glyphColor; // the colour of the glyph's pixels
    int backColor;
};

class RasterizerAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(RasterizerAttributes, ColoursTheGlyphAndItsBackground) {
    const AttributeCase& c = GetParam();
    ScreenBuffer screen;
    screen.at(1, 1) = Cell{'A', c.attribute};
    const auto picture = draw(screen, diagonalFont(), c.phase);
    // In its top row the diagonal sets pixel 0 and leaves pixel 1 clear, so these two pixels show
    // the glyph's colour and the background's.
    EXPECT_EQ(pixelAt(picture, 0, 0), kPcPalette[static_cast<std::size_t>(c.glyphColor)]);
    EXPECT_EQ(pixelAt(picture, 1, 0), kPcPalette[static_cast<std::size_t>(c.backColor)]);
}

// Taking 0xF1 apart: bit 7 is set, bits 4-6 give background 7 and bits 0-3 give foreground 1. In
// the on phase the pixels are 1 and 7; in the off phase both are 7. In 0x78 bit 7 is clear, so it
// does not blink, although its foreground 8 uses bit 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterizerAttributes,
    ::testing::Values(
        // Foreground in bits 0-3, background in bits 4-6.
        AttributeCase{0x07, BlinkPhase::on, 7, 0}, AttributeCase{0x1E, BlinkPhase::on, 14, 1},
        AttributeCase{0x2A, BlinkPhase::off, 10, 2}, AttributeCase{0x78, BlinkPhase::on, 8, 7},
        // Bit 7 blinks: the glyph in the on phase, the background alone in the off phase.
        AttributeCase{0x84, BlinkPhase::on, 4, 0}, AttributeCase{0x84, BlinkPhase::off, 0, 0},
        AttributeCase{0xF1, BlinkPhase::on, 1, 7}, AttributeCase{0xF1, BlinkPhase::off, 7, 7}));

TEST(Rasterizer, FindsBlinkingCells) {
    ScreenBuffer screen;
    EXPECT_FALSE(hasBlinkingCells(screen));
    // Only the last cell blinks, so a search that ends early misses it.
    screen.at(kRows, kColumns).attribute = 0x84;
    EXPECT_TRUE(hasBlinkingCells(screen));
}

TEST(Blink, PhasesLastSixteenFramesOfTheSeventyHertzDisplay) {
    // 16 / 70.086 is about 0.2283 seconds; the tolerance of a microsecond leaves room for rounding
    // to the clock's unit.
    EXPECT_NEAR(std::chrono::duration<double>(kBlinkPhaseLength).count(), 16 / 70.086, 1e-6);
    // A phase includes its first instant and not its last: one nanosecond before the boundary is
    // still the old phase, the boundary itself is the new one. The next change lies strictly after
    // the instant asked about, so at exactly one phase length the answer is two. Phases with an
    // even number, counted from 0, are on and odd ones off, as with the 7 in the last case.
    const struct {
        Instant at;
        BlinkPhase phase;
        Instant nextChange;
    } cases[] = {
        {0ms, BlinkPhase::on, kBlinkPhaseLength},
        {kBlinkPhaseLength - 1ns, BlinkPhase::on, kBlinkPhaseLength},
        {kBlinkPhaseLength, BlinkPhase::off, 2 * kBlinkPhaseLength},
        {2 * kBlinkPhaseLength - 1ns, BlinkPhase::off, 2 * kBlinkPhaseLength},
        {2 * kBlinkPhaseLength, BlinkPhase::on, 3 * kBlinkPhaseLength},
        {7 * kBlinkPhaseLength + 5ms, BlinkPhase::off, 8 * kBlinkPhaseLength},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(blinkPhaseAt(c.at), c.phase) << c.at.count();
        EXPECT_EQ(nextBlinkChange(c.at), c.nextChange) << c.at.count();
    }
}

// A version 1 file: four header bytes, then one byte per glyph row. Row y of glyph g holds the low
// byte of g ^ y, so row 3 of glyph 0x41 is 0x42, and a shifted or swapped glyph is noticed.
std::vector<std::uint8_t> psf1(std::uint8_t mode, std::uint8_t height, std::size_t glyphs) {
    std::vector<std::uint8_t> file = {0x36, 0x04, mode, height};
    for (std::size_t g = 0; g < glyphs; ++g) {
        for (int y = 0; y < height; ++y) {
            file.push_back(static_cast<std::uint8_t>(g ^ static_cast<std::size_t>(y)));
        }
    }
    return file;
}

std::vector<std::uint8_t> psf2(std::uint32_t width, std::uint32_t height, std::uint32_t glyphs) {
    std::vector<std::uint8_t> file = {0x72, 0xB5, 0x4A, 0x86};
    auto put = [&file](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            // The fields are little-endian, low byte first, whatever the machine's own order.
            file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    const std::uint32_t headerSize = 36; // four more bytes than the fields, as a file may have
    // The fields in file order: version, header size, flags, number of glyphs, bytes per glyph,
    // height, width. A row takes whole bytes, so a width of 8 at height 16 gives 16 bytes per
    // glyph and a width of 9 gives 32.
    for (std::uint32_t v :
         {0u, headerSize, 0u, glyphs, height * ((width + 7) / 8), height, width}) {
        put(v);
    }
    // The magic and seven fields fill 32 bytes, and 0xEE fills the other four. A reader that
    // assumes 32 instead of using the header size finds every glyph shifted and fails the
    // comparison.
    file.resize(headerSize, 0xEE);
    for (std::uint32_t g = 0; g < glyphs; ++g) {
        for (std::uint32_t y = 0; y < height; ++y) {
            file.push_back(static_cast<std::uint8_t>(g ^ y));
        }
    }
    return file;
}

TEST(BitmapFont, ReadsBothVersionsOfThePcScreenFontFile) {
    // The 512-glyph file also has to load, though the codes looked up here are one byte and reach
    // only its first 256 glyphs.
    for (const auto& file : {psf1(0, 16, 256), psf1(1, 16, 512), psf2(8, 16, 256)}) {
        const BitmapFont font = BitmapFont::fromPsf(file);
        for (int code : {0, 1, 0x41, 0xFF}) {
            for (int y = 0; y < kGlyphHeight; ++y) {
                ASSERT_EQ(font.glyph(static_cast<std::uint8_t>(code))[static_cast<std::size_t>(y)],
                          static_cast<std::uint8_t>(code ^ y));
            }
        }
    }
}

TEST(BitmapFont, RefusesFilesThatHoldNo8x16Font) {
    std::vector<std::uint8_t> cut = psf1(0, 16, 256);
    cut.pop_back();
    // In order: a height other than 16, a width other than 8, too few glyphs for the 256 codes,
    // glyph data one byte short, and a file that does not begin as a font.
    for (const auto& file : {psf1(0, 14, 256), psf2(9, 16, 256), psf2(8, 16, 128), cut,
                             std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}}) {
        EXPECT_THROW(BitmapFont::fromPsf(file), std::invalid_argument);
    }
}

TEST(BitmapFont, TheShippedFontHoldsCodePage437InItsOrder) {
    std::ifstream in(VANTABORNE_TEST_FONT, std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    const BitmapFont font = BitmapFont::fromPsf(file);
    for (int y = 0; y < kGlyphHeight; ++y) {
        const auto row = static_cast<std::size_t>(y);
        // These glyphs would sit at other codes in another code page, and the half blocks also fix
        // the direction of the bits: 0xF0 is the left half only when the high bit is leftmost.
        EXPECT_EQ(font.glyph(0xDB)[row], 0xFF) << "the full block fills its cell";
        EXPECT_EQ(font.glyph(' ')[row], 0x00) << "the blank is blank";
        EXPECT_EQ(font.glyph(0xDD)[row], 0xF0) << "the left half block";
        EXPECT_EQ(font.glyph(0xDC)[row], y >= 7 ? 0xFF : 0x00) << "the lower half block";
    }
}

} // namespace
} // namespace vantaborne::raster
