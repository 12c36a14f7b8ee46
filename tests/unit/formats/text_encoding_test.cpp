// Code page 437 and UTF-8, the table held against independent references.

#include "formats/text_encoding.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>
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

TEST(Cp437, GlyphLookupFindsEveryCodeButNoControlCharacter) {
    for (int code = 1; code < 256; ++code) {
        const auto glyph = cp437::toUnicode(static_cast<std::uint8_t>(code));
        EXPECT_EQ(cp437::codeOfGlyph(glyph), code) << "code " << code;
    }
    for (const char32_t glyph : {U'€', U'\t', U'\n', U'\x01', U'\x7F', U'ő', U'🦉', U'β'}) {
        EXPECT_FALSE(cp437::codeOfGlyph(glyph).has_value())
            << "U+" << std::hex << static_cast<std::uint32_t>(glyph);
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
        EXPECT_EQ(cp437::toUnicode(code), glyph) << "code " << int(code);
    }
}

// The C library's own code page 437 converter, opened at test time.
class LibcCp437 {
public:
    LibcCp437() : cd_(::iconv_open("UTF-8", "CP437")) {}
    ~LibcCp437() {
        if (available()) {
            ::iconv_close(cd_);
        }
    }
    LibcCp437(const LibcCp437&) = delete;
    LibcCp437& operator=(const LibcCp437&) = delete;

    bool available() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The UTF-8 the converter gives for one code, or nothing when it gives none.
    std::optional<std::string> utf8Of(std::uint8_t code) {
        char in = static_cast<char>(code);
        std::array<char, 8> out{};
        char* inAt = &in;
        char* outAt = out.data();
        std::size_t inLeft = 1;
        std::size_t outLeft = out.size();
        if (::iconv(cd_, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        return std::string(out.data(), outAt);
    }

private:
    iconv_t cd_;
};

// Every code against a reference that shares nothing with the game's table: the C library's
// converter for the printable codes 0x20 to 0x7E and 0x80 to 0xFF, and the PC's well-known
// little pictures for 0x01 to 0x1F and 0x7F (which converters treat as control codes).
TEST(Cp437, EveryCodeShowsTheGlyphOfThePcCharacterSet) {
    LibcCp437 reference;
    ASSERT_TRUE(reference.available()) << "iconv has no CP437: " << std::strerror(errno);
    for (int code = 0x20; code < 0x100; ++code) {
        if (code == 0x7F) {
            continue;
        }
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_EQ(std::optional<std::string>(cp437::toUtf8(c)), reference.utf8Of(c))
            << "code 0x" << std::hex << code;
    }
    const std::u32string pictures = U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
    ASSERT_EQ(pictures.size(), 31u);
    for (int code = 0x01; code < 0x20; ++code) {
        EXPECT_EQ(cp437::toUnicode(static_cast<std::uint8_t>(code)),
                  pictures[static_cast<std::size_t>(code - 1)])
            << "code 0x" << std::hex << code;
    }
    EXPECT_EQ(cp437::toUnicode(0x7F), U'⌂');
}

TEST(Utf8, WholeTextsDecodeOrAreRefused) {
    struct Case {
        std::string_view text;
        std::optional<std::u32string> codePoints;
    };
    const Case cases[] = {
        {"", U""},
        {"A╔█é", U"A╔█é"},
        {"\xF0\x9F\xA6\x89x", U"🦉x"},
        {"\xC3(", std::nullopt},            // a lead byte without its continuation
        {"ab\xE2\x95", std::nullopt},       // the text ends inside a character
        {"\xC0\xAF", std::nullopt},         // overlong "/"
        {"\xED\xA0\x80", std::nullopt},     // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt}, // past U+10FFFF
        {"\x80", std::nullopt},             // a continuation byte alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.text), c.codePoints) << ::testing::PrintToString(c.text);
    }
}

TEST(Utf8, AppendWritesEachLengthOfCharacter) {
    std::string out;
    for (const char32_t c : {U'A', U'é', U'╔', U'🦉', U'\x7F', U'\x80', U'\u07FF', U'\uFFFF'}) {
        appendUtf8(out, c);
    }
    EXPECT_EQ(out, "Aé╔🦉\x7F\xC2\x80\xDF\xBF\xEF\xBF\xBF");
    EXPECT_EQ(decodeUtf8(out), U"Aé╔🦉\x7F\x80\u07FF\uFFFF");
}

} // namespace
} // namespace vantaborne
