#include "terminal/renderer.hpp"

#include <gtest/gtest.h>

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
    EXPECT_EQ(change(std::nullopt, {15, 4, true}, ColorDepth::trueColor),
              "\x1b[0;5;38;2;255;255;255;48;2;170;0;0m");
}

TEST(Pen, ColourTermChoosesTheDepth) {
    EXPECT_EQ(colorDepthFromColorTerm("truecolor"), ColorDepth::trueColor);
    EXPECT_EQ(colorDepthFromColorTerm("24bit"), ColorDepth::trueColor);
    EXPECT_EQ(colorDepthFromColorTerm(""), ColorDepth::ansi16);
    EXPECT_EQ(colorDepthFromColorTerm("256color"), ColorDepth::ansi16);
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

} // namespace
} // namespace vantaborne
