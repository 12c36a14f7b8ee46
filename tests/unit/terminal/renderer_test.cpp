#include "terminal/renderer.hpp"

#include <gtest/gtest.h>

namespace vantaborne {
namespace {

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

} // namespace
} // namespace vantaborne
