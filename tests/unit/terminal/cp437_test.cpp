#include "formats/cp437.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vantaborne {
namespace {

TEST(Cp437, EveryCodeComesBackFromItsGlyph) {
    for (int code = 1; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_EQ(cp437::fromUnicode(cp437::toUnicode(c)), c) << "code " << code;
    }
    // Code 0 shows as a blank, which is typed as the space.
    EXPECT_EQ(cp437::toUnicode(0), U' ');
    EXPECT_EQ(cp437::fromUnicode(U' '), std::uint8_t{32});
}

TEST(Cp437, ShowsThePcGlyphs) {
    struct Glyph {
        std::uint8_t code;
        char32_t unicode;
        std::string_view utf8;
    };
    const Glyph glyphs[] = {
        {0, U' ', " "},                   // shown blank
        {1, U'\u263A', "\xe2\x98\xba"},   // smiley
        {8, U'\u25D8', "\xe2\x97\x98"},   // inverse bullet, not a backspace
        {13, U'\u266A', "\xe2\x99\xaa"},  // note, not a carriage return
        {16, U'\u25BA', "\xe2\x96\xba"},  // the arrow mark
        {27, U'\u2190', "\xe2\x86\x90"},  // left arrow, not an escape
        {65, U'A', "A"},                  //
        {127, U'\u2302', "\xe2\x8c\x82"}, // house
        {130, U'\u00E9', "\xc3\xa9"},     // e acute
        {179, U'\u2502', "\xe2\x94\x82"}, // box drawing
        {197, U'\u253C', "\xe2\x94\xbc"}, // box drawing cross
        {219, U'\u2588', "\xe2\x96\x88"}, // full block
        {255, U'\u00A0', "\xc2\xa0"},     // no-break space
    };
    for (const Glyph& g : glyphs) {
        EXPECT_EQ(cp437::toUnicode(g.code), g.unicode) << "code " << int(g.code);
        EXPECT_EQ(cp437::toUtf8(g.code), g.utf8) << "code " << int(g.code);
    }
}

TEST(Cp437, EveryGlyphIsOneWellFormedCharacter) {
    for (int code = 0; code < 256; ++code) {
        const std::string_view utf8 = cp437::toUtf8(static_cast<std::uint8_t>(code));
        ASSERT_FALSE(utf8.empty());
        const auto lead = static_cast<unsigned char>(utf8[0]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        EXPECT_EQ(utf8.size(), length) << "code " << code;
        EXPECT_GE(lead, 0x20u) << "code " << code << " would reach the terminal as a control";
        EXPECT_NE(lead, 0x7Fu) << "code " << code;
    }
}

TEST(Cp437, TypedCharactersFindTheirCodeWhereOneExists) {
    EXPECT_EQ(cp437::fromUnicode(U'\u03B2'), std::uint8_t{0xE1}); // beta: the PC's sharp s
    EXPECT_EQ(cp437::fromUnicode(U'\u03BC'), std::uint8_t{0xE6}); // mu: the micro sign
    EXPECT_EQ(cp437::fromUnicode(U'\u20AC'), std::nullopt);       // euro sign
    EXPECT_EQ(cp437::fromUnicode(U'\U0001F600'), std::nullopt);   // emoji
    EXPECT_EQ(cp437::fromUnicode(U'\0'), std::nullopt);           // 0 announces extended keys
}

} // namespace
} // namespace vantaborne
