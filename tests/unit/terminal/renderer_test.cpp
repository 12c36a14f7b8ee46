#include "terminal/renderer.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace vantaborne {
namespace {

std::string change(std::optional<Pen> from, Pen to, ColorDepth depth) {
    std::string out;
    appendPenChange(out, from, to, depth);
    return out;
}

TEST(Pen, SendsOnlyWhatChanges) {
    struct Case {
        std::optional<Pen> from;
        Pen to;
        std::string_view expected;
    };
    const Pen whiteOnBlack{7, 0, false};
    const Case cases[] = {
        {std::nullopt, {7, 0, false}, "\x1b[0;37;40m"},  // unknown: reset, then everything
        {std::nullopt, {4, 1, true}, "\x1b[0;5;31;44m"}, // PC red is ANSI 1, PC blue ANSI 4
        {whiteOnBlack, {7, 0, false}, ""},               // no change, no bytes
        {whiteOnBlack, {1, 0, false}, "\x1b[34m"},       // blue
        {whiteOnBlack, {6, 0, false}, "\x1b[33m"},       // brown is ANSI yellow
        {whiteOnBlack, {3, 0, false}, "\x1b[36m"},       // cyan
        {whiteOnBlack, {12, 0, false}, "\x1b[91m"},      // light red: bright foreground
        {whiteOnBlack, {15, 1, false}, "\x1b[97;44m"},   // bright white on blue
        {whiteOnBlack, {7, 6, false}, "\x1b[43m"},       // brown background
        {whiteOnBlack, {7, 0, true}, "\x1b[5m"},         // blink on
        {Pen{4, 0, true}, {4, 0, false}, "\x1b[25m"},    // blink off
        {Pen{4, 0, true}, {14, 2, false}, "\x1b[25;93;42m"},
        // A dark colour after a bright one puts normal intensity back: the Linux console takes
        // 90 to 97 as bold and a colour, and 30 to 37 leave bold on.
        {Pen{12, 4, false}, {4, 4, false}, "\x1b[22;31m"}, // light red to red
        {Pen{14, 0, false}, {6, 0, false}, "\x1b[22;33m"}, // yellow to brown
        {Pen{9, 0, false}, {1, 0, true}, "\x1b[5;22;34m"}, // light blue to blinking blue
        {Pen{4, 0, false}, {12, 0, false}, "\x1b[91m"},    // dark to bright: nothing more
        {Pen{12, 0, false}, {14, 0, false}, "\x1b[93m"},   // bright to bright
        {std::nullopt, {4, 0, false}, "\x1b[0;31;40m"},    // a reset clears bold too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(change(c.from, c.to, ColorDepth::ansi16), c.expected);
    }
}

TEST(Pen, TrueColourGivesThePcPaletteExactly) {
    const Pen black{0, 0, false};
    EXPECT_EQ(change(black, {6, 0, false}, ColorDepth::trueColor), "\x1b[38;2;170;85;0m");
    EXPECT_EQ(change(black, {0, 1, false}, ColorDepth::trueColor), "\x1b[48;2;0;0;170m");
    EXPECT_EQ(change(black, {8, 0, false}, ColorDepth::trueColor), "\x1b[38;2;85;85;85m");
    // 12 parameters: split after the tenth at most, never inside a colour (mlterm drops the
    // background of a longer sequence).
    EXPECT_EQ(change(std::nullopt, {15, 4, true}, ColorDepth::trueColor),
              "\x1b[0;5;38;2;255;255;255m\x1b[48;2;170;0;0m");
    EXPECT_EQ(change(std::nullopt, {15, 4, false}, ColorDepth::trueColor),
              "\x1b[0;38;2;255;255;255m\x1b[48;2;170;0;0m");
    EXPECT_EQ(change(Pen{0, 0, true}, {15, 4, false}, ColorDepth::trueColor),
              "\x1b[25;38;2;255;255;255m\x1b[48;2;170;0;0m");
    EXPECT_EQ(change(Pen{0, 0, false}, {15, 4, false}, ColorDepth::trueColor),
              "\x1b[38;2;255;255;255;48;2;170;0;0m")
        << "ten parameters go in one";
}

TEST(Pen, ColourTermChoosesTheDepth) {
    EXPECT_EQ(colorDepthFromColorTerm("truecolor"), ColorDepth::trueColor);
    EXPECT_EQ(colorDepthFromColorTerm("24bit"), ColorDepth::trueColor);
    EXPECT_EQ(colorDepthFromColorTerm(""), ColorDepth::ansi16);
    EXPECT_EQ(colorDepthFromColorTerm("256color"), ColorDepth::ansi16);
}

TEST(Pen, TheGamesOwnSettingOverridesColourTermAndNeitherMeansAsk) {
    struct Case {
        std::string_view setting; // VANTABORNE_COLORS
        std::string_view colorTerm;
        std::optional<ColorDepth> depth;
    };
    const Case cases[] = {
        {"16", "truecolor", ColorDepth::ansi16},
        {"24bit", "", ColorDepth::trueColor},
        {"24bit", "256color", ColorDepth::trueColor},
        {"", "24bit", ColorDepth::trueColor},
        {"", "", std::nullopt},
        {"", "256color", std::nullopt},
        {"256", "", std::nullopt}, // not a setting the game knows: as if unset
        {"256", "truecolor", ColorDepth::trueColor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorDepthFromEnvironment(c.setting, c.colorTerm), c.depth)
            << "VANTABORNE_COLORS=" << c.setting << " COLORTERM=" << c.colorTerm;
    }
}

Cell cell(char c, int foreground, int background = 0) {
    return Cell{static_cast<std::uint8_t>(c),
                static_cast<std::uint8_t>(foreground | (background << 4))};
}

// A renderer that has already drawn the blank screen (7 on 0) and left the cursor at 1, 1.
struct DrawnBlank : ::testing::Test {
    void SetUp() override { renderer.render(screen, {1, 1}); }
    Renderer renderer{ColorDepth::ansi16};
    ScreenBuffer screen;
};

TEST_F(DrawnBlank, OneCellCostsAPositionAndItsGlyph) {
    screen.at(5, 10) = cell('x', 7);
    EXPECT_EQ(renderer.render(screen, {1, 1}), "\x1b[5;10Hx\x1b[H");
}

TEST_F(DrawnBlank, SendsAColourOnlyWhereItChanges) {
    screen.at(3, 3) = cell('A', 4);
    screen.at(3, 4) = cell('B', 4);
    screen.at(3, 5) = cell('C', 2);
    screen.at(3, 6) = cell('D', 2);
    EXPECT_EQ(renderer.render(screen, {3, 7}), "\x1b[3;3H\x1b[31mAB\x1b[32mCD");
}

TEST_F(DrawnBlank, RewritesAShortGapAndJumpsALongOne) {
    screen.at(2, 1) = cell('a', 7);
    screen.at(2, 3) = cell('b', 7);
    screen.at(2, 60) = cell('c', 7);
    EXPECT_EQ(renderer.render(screen, {2, 61}), "\r\na b\x1b[56Cc");
}

TEST_F(DrawnBlank, ErasesABlankStretchInOneGo) {
    for (int c = 1; c <= kColumns; ++c) {
        screen.at(4, c) = cell(' ', 7, 1);
    }
    EXPECT_EQ(renderer.render(screen, {1, 1}), "\x1b[4H\x1b[44m\x1b[80X\x1b[H");
}

TEST_F(DrawnBlank, UnseenChangesCostNothing) {
    screen.at(6, 6) = cell(' ', 12); // a blank's foreground
    screen.at(6, 7) = Cell{0, 0x87}; // code 0 shows as a blank, blinking or not
    EXPECT_EQ(renderer.render(screen, {1, 1}), "");
}

TEST_F(DrawnBlank, LeavesTheCursorWhereAsked) {
    EXPECT_EQ(renderer.render(screen, {12, 40}), "\x1b[12;40H");
    EXPECT_EQ(renderer.render(screen, {12, 41}), "\x1b[C");
    EXPECT_EQ(renderer.render(screen, {12, 30}), "\x1b[30G"); // shorter than CR and forward
    EXPECT_EQ(renderer.render(screen, {12, 1}), "\r");
    EXPECT_EQ(renderer.render(screen, {25, 81}), "\x1b[25;80H"); // column 81 stays on 80
}

TEST(Renderer, RepaintsEverythingAfterInvalidate) {
    ScreenBuffer screen;
    screen.at(1, 1) = cell('v', 14, 1);
    screen.at(25, 80) = cell('w', 10);
    Renderer renderer(ColorDepth::trueColor);
    const std::string first = renderer.render(screen, {1, 1});
    EXPECT_EQ(renderer.render(screen, {1, 1}), "");
    renderer.invalidate();
    EXPECT_EQ(renderer.render(screen, {1, 1}), first);
}

TEST(WindowSize, TheGameFitsFrom80x25Up) {
    struct Case {
        WindowSize size;
        bool fits;
    };
    const Case cases[] = {
        {{80, 25}, true},  {{200, 60}, true}, {{79, 25}, false},
        {{80, 24}, false}, {{40, 10}, false}, {{0, 0}, true}, // a terminal that does not say
        {{0, 25}, true},   {{100, 0}, true},                  // one that says one of the two
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitsGame(c.size), c.fits) << c.size.columns << " x " << c.size.rows;
    }
}

TEST(WindowSize, TheNoticeSaysTheSizeAndNeverRunsPastTheWindow) {
    const std::string wide = tooSmallNotice({60, 20});
    EXPECT_NE(wide.find("Please make this window larger."), std::string::npos);
    EXPECT_NE(wide.find("80 x 25; it has 60 x 20."), std::string::npos);

    // Nine columns, one row: only the first line, cut to nine characters.
    const std::string narrow = tooSmallNotice({9, 1});
    EXPECT_TRUE(narrow.ends_with("\x1b[1;1HPlease ma")) << narrow;
    EXPECT_EQ(narrow.find("it has"), std::string::npos);
    EXPECT_EQ(narrow.find("\x1b[2;1H"), std::string::npos);
}

// The last screen in a window too small for it: the window cleared, each row cut at the
// window's last column, no row below its last, and the cursor kept inside.
TEST(WindowSize, ALastScreenIsDrawnAsFarAsTheWindowGoes) {
    ScreenBuffer screen;
    const std::string wide = "0123456789" + std::string(60, '.') + "ABCDEFGHIJ";
    for (int row = 1; row <= kRows; ++row) {
        for (int c = 1; c <= kColumns; ++c) {
            screen.at(row, c) = cell(wide[static_cast<std::size_t>(c - 1)], 7);
        }
    }
    screen.at(3, 1) = cell('R', 4, 1); // red on blue
    const std::string out = drawWithin(screen, {20, 75}, {12, 5}, RenderStyle());
    EXPECT_TRUE(out.starts_with("\x1b[0m\x1b[H\x1b[2J")) << out;
    EXPECT_NE(out.find("\x1b[1H\x1b[0;37;40m0123456789.."), std::string::npos) << "cut at 12";
    EXPECT_NE(out.find("\x1b[3H\x1b[31;44mR\x1b[37;40m1234"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[5H"), std::string::npos);
    EXPECT_EQ(out.find("\x1b[6H"), std::string::npos) << "no row below the window";
    EXPECT_EQ(out.find("ABC"), std::string::npos) << "nothing past the window's last column";
    EXPECT_TRUE(out.ends_with("\x1b[5;12H")) << "the cursor kept within the window";
}

} // namespace
} // namespace vantaborne

namespace vantaborne {
namespace {

RenderStyle withoutBackColorErase() {
    RenderStyle style;
    style.backColorErase = false;
    return style;
}

TEST(Renderer, WithoutBackColourEraseWritesBlanksAsBlanks) {
    ScreenBuffer screen;
    Renderer renderer(withoutBackColorErase());
    renderer.render(screen, {1, 1});
    for (int c = 1; c <= kColumns; ++c) {
        screen.at(4, c) = cell(' ', 7, 1);
    }
    screen.at(6, 70) = cell('x', 7, 2);
    const std::string out = renderer.render(screen, {1, 1});
    EXPECT_EQ(out.find("X"), std::string::npos) << "no erase-character";
    EXPECT_NE(out.find("\x1b[4H\x1b[44m" + std::string(80, ' ')), std::string::npos) << out;

    // The first drawing of a screen writes every cell.
    Renderer fresh(withoutBackColorErase());
    const std::string all = fresh.render(ScreenBuffer(), {1, 1});
    EXPECT_EQ(all.find("X"), std::string::npos);
    EXPECT_GE(std::count(all.begin(), all.end(), ' '), kRows * kColumns);
}

RenderStyle eightBitStyle(std::string_view charset) {
    RenderStyle style;
    style.eightBit = eightBitGlyphsFor(charset);
    return style;
}

// In an 8-bit terminal: lines and boxes in DEC Special Graphics, letters in the locale's set,
// the full block as a blank in its colour, back to the ordinary set at the end of a drawing.
TEST(Renderer, DrawsBoxesInDecSpecialGraphicsInAnEightBitTerminal) {
    struct Case {
        std::string_view charset;
        std::vector<std::uint8_t> codes;
        std::string_view expected; // the row's bytes after the cursor move and the colour
    };
    const Case cases[] = {
        {"ANSI_X3.4-1968", {218, 196, 191, 'A'}, "\x1b(0lqk\x1b(BA"},
        {"ANSI_X3.4-1968", {201, 205, 187, 186, 200, 188}, "\x1b(0lqkxmj\x1b(B"},
        {"ANSI_X3.4-1968", {195, 197, 180, 194, 193}, "\x1b(0tnuwv\x1b(B"},
        // The light shade mostly its background, the middle one the checkerboard, the dark
        // one mostly its colour; a half block the checkerboard where the colour is not exact.
        {"ANSI_X3.4-1968", {176, 177, 178}, " \x1b(0a\x1b[47m \x1b(B"},
        {"ANSI_X3.4-1968", {223, 220}, "\x1b(0aa\x1b(B"},
        {"ANSI_X3.4-1968", {130, 16, 'b'}, "e>b"},       // é without its accent, ► as its head
        {"ANSI_X3.4-1968", {167, 168, 169}, "o??"},      // º, ¿, and ⌐ just past the letters
        {"ISO-8859-1", {130, 225, 156}, "\xe9\xdf\xa3"}, // é, ß, £ as Latin-1's own
        {"ISO-8859-15", {'x', 179, 'y'}, "x\x1b(0x\x1b(By"},
    };
    for (const Case& c : cases) {
        ScreenBuffer screen;
        Renderer renderer(eightBitStyle(c.charset));
        renderer.render(screen, {1, 1});
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            screen.at(2, 1 + static_cast<int>(i)) = Cell{c.codes[i], 7};
        }
        std::string out = renderer.render(screen, {2, 1});
        const std::string move = "\r\n";
        ASSERT_TRUE(out.starts_with(move)) << testing::PrintToString(out);
        out = out.substr(move.size());
        out = out.substr(0, out.size() - 1); // the cursor's return: "\r"
        EXPECT_EQ(out, c.expected) << c.charset;
    }
}

TEST(Renderer, ShowsTheFullBlockAsABlankInItsColourInAnEightBitTerminal) {
    ScreenBuffer screen;
    Renderer renderer(eightBitStyle("ANSI_X3.4-1968"));
    renderer.render(screen, {1, 1});
    screen.at(2, 1) = Cell{219, 0x04}; // red on black
    screen.at(2, 2) = Cell{219, 0x0E}; // yellow on black
    screen.at(2, 3) = Cell{219, 0x08}; // dark grey on black: the first of the bright colours
    EXPECT_EQ(renderer.render(screen, {2, 4}), "\r\n\x1b[41m \x1b[103m \x1b[100m ");
}

// Where the background shows a colour exactly (24-bit colour, the PC's palette loaded), a full
// block of one colour is a blank on that colour, so the font's metrics leave no line between
// rows; in the terminal's own palette, or blinking, it stays the glyph. In an 8-bit set the
// half blocks go the same way.
TEST(Renderer, DrawsAFullBlockAsABlankOnItsColourWhereTheBackgroundIsExact) {
    struct Case {
        const char* what;
        RenderStyle style;
        Cell cell;
        std::string_view expected; // after the cursor move
    };
    RenderStyle own;
    RenderStyle loaded;
    loaded.exactColors = true;
    RenderStyle trueColor;
    trueColor.depth = ColorDepth::trueColor;
    RenderStyle eightBitTrueColor = eightBitStyle("ANSI_X3.4-1968");
    eightBitTrueColor.depth = ColorDepth::trueColor;
    const Case cases[] = {
        {"its own palette", own, Cell{219, 0x0E}, "\x1b[93m\xe2\x96\x88"},
        {"a loaded palette", loaded, Cell{219, 0x0E}, "\x1b[103m "},
        {"24-bit colour", trueColor, Cell{219, 0x04}, "\x1b[48;2;170;0;0m "},
        {"blinking", loaded, Cell{219, 0x84}, "\x1b[5;31m\xe2\x96\x88"},
        {"a half block, 8 bits, 24-bit colour", eightBitTrueColor, Cell{223, 0x1E},
         "\x1b[48;2;255;255;85m "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenBuffer screen;
        Renderer renderer(c.style);
        renderer.render(screen, {1, 1});
        screen.at(2, 1) = c.cell;
        std::string out = renderer.render(screen);
        ASSERT_TRUE(out.starts_with("\r\n")) << testing::PrintToString(out);
        EXPECT_EQ(out.substr(2), c.expected);
    }
}

// No byte 0x80 to 0x9F: an 8-bit terminal would obey them as controls.
TEST(Renderer, WritesNoEightBitControlsInAnyCharacterSet) {
    for (std::string_view charset :
         {"ANSI_X3.4-1968", "ISO-8859-1", "ISO-8859-5", "KOI8-R", "CP1252"}) {
        ScreenBuffer screen;
        for (int code = 0; code < 256; ++code) {
            screen.at(1 + code / kColumns, 1 + code % kColumns) =
                Cell{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code % 16)};
        }
        Renderer renderer(eightBitStyle(charset));
        const std::string out = renderer.render(screen, {1, 1});
        for (unsigned char b : out) {
            EXPECT_FALSE(b >= 0x80 && b <= 0x9F) << charset << ": byte " << int(b);
        }
        EXPECT_TRUE(out.ends_with("\x1b(B") || out.rfind("\x1b(0") < out.rfind("\x1b(B"))
            << charset << ": back to the ordinary set";
    }
}

TEST(CharacterSets, TellWhichSetsCanShowTheScreen) {
    EXPECT_EQ(charsetFitOf("UTF-8", 6), CharsetFit::utf8);
    EXPECT_EQ(charsetFitOf("ANSI_X3.4-1968", 1), CharsetFit::eightBit);
    EXPECT_EQ(charsetFitOf("ISO-8859-1", 1), CharsetFit::eightBit);
    EXPECT_EQ(charsetFitOf("EUC-JP", 3), CharsetFit::unusable);
    EXPECT_EQ(charsetFitOf("GB18030", 4), CharsetFit::unusable);
}

} // namespace
} // namespace vantaborne

namespace vantaborne {
namespace {

// LC_ALL over LC_CTYPE over LANG, as setlocale picks them; restored afterwards.
TEST(CharacterSets, TakeTheLocaleFromTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lang;
        std::string_view charset;
        int bytes;
    };
    const Case cases[] = {
        {"", "C.UTF-8", "UTF-8", 6},
        {"", "xx_YY.utf8", "UTF-8", 6}, // a UTF-8 locale the system lacks, as over ssh
        {"C", "C.UTF-8", "ANSI_X3.4-1968", 1},
        {"", "", "ANSI_X3.4-1968", 1},
        {"", "POSIX", "ANSI_X3.4-1968", 1},
        {"", "xx_YY", "ANSI_X3.4-1968", 1}, // an 8-bit locale the system lacks
    };
    const char* savedAll = std::getenv("LC_ALL");
    const char* savedCtype = std::getenv("LC_CTYPE");
    const char* savedLang = std::getenv("LANG");
    const std::string all = savedAll ? savedAll : "", ctype = savedCtype ? savedCtype : "",
                      lang = savedLang ? savedLang : "";
    ::unsetenv("LC_CTYPE");
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.lcAll, 1);
        ::setenv("LANG", c.lang, 1);
        const LocaleCharset got = environmentCharset();
        EXPECT_EQ(got.name, c.charset) << "LC_ALL=" << c.lcAll << " LANG=" << c.lang;
        EXPECT_EQ(got.bytesPerCharacter, c.bytes) << "LC_ALL=" << c.lcAll << " LANG=" << c.lang;
    }
    auto restore = [](const char* name, const char* was, const std::string& value) {
        was ? ::setenv(name, value.c_str(), 1) : ::unsetenv(name);
    };
    restore("LC_ALL", savedAll, all);
    restore("LC_CTYPE", savedCtype, ctype);
    restore("LANG", savedLang, lang);
}

} // namespace
} // namespace vantaborne
