/*
 * Checks the mapping between code page 437 and Unicode in both directions: codes 1 to 255 survive
 * the round trip, chosen codes give known glyphs, and characters outside the page give no code.
 */
#include "cp437_table.hpp"

#include <gtest/gtest.h>

namespace vantaborne::art {
namespace {

TEST(Cp437, EveryCodeComesBackFromItsGlyph) {
    // Code 0 is left out: it shows as a blank, as KnownGlyphs checks, and so does 32, and one
    // glyph cannot come back as two codes.
    for (int code = 1; code < 256; ++code) {
        const auto glyph = cp437ToUnicode(static_cast<std::uint8_t>(code));
        EXPECT_EQ(cp437FromUnicode(glyph), code) << "code " << code;
    }
}

TEST(Cp437, KnownGlyphs) {
    struct Case {
        std::uint8_t code;
        char32_t glyph;
    };
    for (const auto [code, glyph] :
         {Case{0, U' '}, Case{'A', U'A'}, Case{16, U'►'}, Case{127, U'⌂'}, Case{130, U'é'},
          Case{179, U'│'}, Case{197, U'┼'}, Case{201, U'╔'}, Case{219, U'█'}, Case{220, U'▄'},
          Case{223, U'▀'}, Case{250, U'·'}}) {
        EXPECT_EQ(cp437ToUnicode(code), glyph) << "code " << int(code);
    }
}

TEST(Cp437, CharactersOutsideThePageHaveNoCode) {
    for (const char32_t glyph : {U'€', U'\t', U'\n', U'ő', U'🦉'}) {
        EXPECT_FALSE(cp437FromUnicode(glyph).has_value())
            << "U+" << std::hex << static_cast<std::uint32_t>(glyph);
    }
}

} // namespace
} // namespace vantaborne::art
