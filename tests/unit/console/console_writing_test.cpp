// Writing on the console: cursor movement, wrapping, line ends, scrolling, control codes and
// colours.

#include "console/console.hpp"
#include "formats/game_error.hpp"
#include "platform/virtual_platform.hpp"
#include "support/virtual_run.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vantaborne {
namespace {

using testing::rowText;
using testing::textAt;

// Googletest builds a new fixture for each test, so a cursor position or colour set in one test
// doesn't carry over into the next.
class ConsoleWriting : public ::testing::Test {
protected:
    // Marks every row with its own letter so that moves and scrolls show.
    void fillRows() {
        // The cells are filled through video memory rather than by printing, so the loop can mark
        // the last row too without wrapping or scrolling. Row 1 becomes all A and row 25 all Y.
        for (int row = 1; row <= kRows; ++row) {
            for (Cell& cell : console.videoMemory().row(row)) {
                cell = Cell{static_cast<std::uint8_t>('A' + row - 1), 0x07};
            }
        }
    }
    // Must use the same formula as fillRows, so that letters(n) names the row a line of cells
    // started in, even after a scroll has moved it.
    std::string letters(int row) const { return std::string(80, static_cast<char>('A' + row - 1)); }

    // Declared before the console, which is constructed on it: members are built in this order and
    // destroyed in reverse.
    VirtualPlatform platform;
    Console console{platform};
};

// Eighty stars from column 1 leave the cursor waiting in column 81, so the line end moves down
// once, to row 6. Row 6 still showing its own F cells proves that nothing was written there.
TEST_F(ConsoleWriting, PrintLineOfEightyFillsTheRowAndMovesToTheNextWithoutABlankRow) {
    fillRows();
    console.moveCursor(5, 1);
    console.printLine(std::string(80, '*'));
    EXPECT_EQ(rowText(console.screen(), 5), std::string(80, '*'));
    EXPECT_EQ(rowText(console.screen(), 6), letters(6));
    EXPECT_EQ(console.cursor(), (CursorPosition{6, 1}));
}

TEST_F(ConsoleWriting, PrintLineAtWritesAtThePlaceAndEndsTheLine) {
    // Columns 79 and 80 take "ab", the "c" wraps to row 13, and the line end then goes to row 14.
    console.printLineAt(12, 79, "abc");
    EXPECT_EQ(textAt(console.screen(), 12, 79, 2), "ab");
    EXPECT_EQ(textAt(console.screen(), 13, 1, 2), "c ");
    EXPECT_EQ(console.cursor(), (CursorPosition{14, 1}));
}

TEST_F(ConsoleWriting, AWriteEndingInColumnEightyLeavesTheCursorInColumnEightyOne) {
    console.moveCursor(7, 78);
    console.printText("abc");
    // Column 81 means that the row is full and the wrap is still pending. Only the next character,
    // the "d" below, moves on to row 8.
    EXPECT_EQ(console.cursor(), (CursorPosition{7, 81}));
    console.printText("d");
    EXPECT_EQ(console.screen().at(8, 1).character, 'd');
    EXPECT_EQ(console.cursor(), (CursorPosition{8, 2}));
}

TEST_F(ConsoleWriting, TextReachingPastColumnEightyWrapsToTheNextRow) {
    console.moveCursor(3, 79);
    console.printText("xyz");
    EXPECT_EQ(textAt(console.screen(), 3, 79, 2), "xy");
    EXPECT_EQ(console.screen().at(4, 1).character, 'z');
}

TEST_F(ConsoleWriting, RowTwentyFourFillsWithoutScrollingButALineEndThereScrolls) {
    fillRows();
    // Colour 2 on background 1 makes attribute 0x12, which differs from the 0x07 of fillRows and
    // so shows which colour the scrolled-in row takes.
    console.setColor(2, 1);
    console.moveCursor(24, 1);
    // Filling the last row of the text window must leave the wrap pending; wrapping at once would
    // scroll the A row away.
    console.printText(std::string(80, '#'));
    EXPECT_EQ(rowText(console.screen(), 1), letters(1));
    EXPECT_EQ(rowText(console.screen(), 24), std::string(80, '#'));

    // Moving back to column 1 drops the pending wrap, so "last" overwrites row 24. Its line end
    // then scrolls rows 1 to 24 up by one, which carries the text to row 23.
    console.moveCursor(24, 1);
    console.printLine("last");
    EXPECT_EQ(rowText(console.screen(), 1), letters(2));
    EXPECT_EQ(textAt(console.screen(), 23, 1, 4), "last");
    EXPECT_EQ(rowText(console.screen(), 24), std::string(80, ' '));
    EXPECT_EQ(console.screen().at(24, 1).attribute, 0x12) << "new row in the current colour";
    EXPECT_EQ(rowText(console.screen(), 25), letters(25)) << "row 25 never scrolls";
    EXPECT_EQ(console.cursor(), (CursorPosition{24, 1}));
}

TEST_F(ConsoleWriting, ClearScreenBlanksTheTextWindowInTheCurrentColourAndLeavesRowTwentyFive) {
    fillRows();
    // Background 4 times 16 plus foreground 15 gives the 0x4F expected below.
    console.setColor(15, 4);
    console.moveCursor(9, 9);
    console.clearScreen();
    for (int row = 1; row <= 24; ++row) {
        ASSERT_EQ(rowText(console.screen(), row), std::string(80, ' '));
        ASSERT_EQ(console.screen().at(row, 40).attribute, 0x4F);
    }
    EXPECT_EQ(rowText(console.screen(), 25), letters(25));
    EXPECT_EQ(console.cursor(), (CursorPosition{1, 1}));
}

struct ColorCase {
    const char* what;
    int foreground;
    int background; // -1: foreground only
    // Bits 0 to 3 hold the foreground, bits 4 to 6 the background and bit 7 the blinking. Colour
    // 20 is 16 + 4, so on background 2 it gives 0x80 + 0x20 + 0x04 = 0xA4.
    std::uint8_t attribute;
};

class ConsoleColours : public ConsoleWriting, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ConsoleColours, GiveTheAttributeOfTheCellsWritten) {
    const ColorCase& c = GetParam();
    console.setColor(7, 2); // a background that a foreground-only call keeps
    // The -1 only selects the one-argument call and is never passed on as a background.
    if (c.background < 0) {
        console.setColor(c.foreground);
    } else {
        console.setColor(c.foreground, c.background);
    }
    console.moveCursor(1, 1);
    console.printText("x");
    EXPECT_EQ(console.screen().at(1, 1).attribute, c.attribute) << c.what;
}

// Backgrounds above 7 lose their top bit, as three bits are left for them: 15 becomes 7 and gives
// 0x71 with blue, 8 becomes 0 and gives 0x0E with colour 14.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleColours,
    ::testing::Values(ColorCase{"blue on background 15 shows on white", 1, 15, 0x71},
                      ColorCase{"20 alone blinks red and keeps the background", 20, -1, 0xA4},
                      ColorCase{"bright white on blue", 15, 1, 0x1F},
                      ColorCase{"31 is blinking bright white", 31, 0, 0x8F},
                      ColorCase{"background 8 shows as 0", 14, 8, 0x0E}));

struct ControlCase {
    const char* what;
    // May name column 81, the pending wrap after a full row, which the test has to reach by
    // printing.
    CursorPosition from;
    std::string text;
    CursorPosition to;
};

class ConsoleControls : public ConsoleWriting, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ConsoleControls, MoveTheCursorInsteadOfShowing) {
    const ControlCase& c = GetParam();
    // moveCursor refuses column 81, so such a case starts in column 80 and prints one character to
    // get there.
    console.moveCursor(c.from.row, std::min(c.from.column, 80));
    if (c.from.column == 81) {
        console.printText("x"); // from column 80 to 81
    }
    console.printText(c.text);
    EXPECT_EQ(console.cursor(), c.to) << c.what;
}

// Tab stops lie eight columns apart, at 1, 9, 17 and so on, so a tab moves one column from 8 but
// eight from 9. Carriage return goes to the next row just as line feed does. The last case erases
// one character: from 25 left to 24, a blank back to 25, left to 24.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleControls,
    ::testing::Values(ControlCase{"tab from 1 to 9", {2, 1}, "\t", {2, 9}},
                      ControlCase{"tab from 8 writes one blank", {2, 8}, "\t", {2, 9}},
                      ControlCase{"tab from 9 to 17", {2, 9}, "\t", {2, 17}},
                      ControlCase{"line feed", {2, 30}, "\n", {3, 1}},
                      ControlCase{"carriage return", {2, 30}, "\r", {3, 1}},
                      ControlCase{"11 homes", {12, 30}, "\x0b", {1, 1}},
                      ControlCase{"28 right", {5, 10}, "\x1c", {5, 11}},
                      ControlCase{"28 from 80 to the next row", {5, 80}, "\x1c", {6, 1}},
                      ControlCase{"28 stays at row 24's end", {24, 80}, "\x1c", {24, 80}},
                      ControlCase{"29 left", {5, 10}, "\x1d", {5, 9}},
                      ControlCase{"29 from 1 to the row above", {5, 1}, "\x1d", {4, 80}},
                      ControlCase{"29 stays at row 1's start", {1, 1}, "\x1d", {1, 1}},
                      ControlCase{"29 from just past the end", {5, 81}, "\x1d", {5, 80}},
                      ControlCase{"30 up", {5, 10}, "\x1e", {4, 10}},
                      ControlCase{"30 not above row 1", {1, 10}, "\x1e", {1, 10}},
                      ControlCase{"31 down", {5, 10}, "\x1f", {6, 10}},
                      ControlCase{"31 not below row 24", {24, 10}, "\x1f", {24, 10}},
                      ControlCase{
                          "backspace field: left, blank, left", {8, 25}, "\x1d \x1d", {8, 24}}));

TEST_F(ConsoleWriting, TabWritesBlanksAndOtherLowCodesShowAsCharacters) {
    console.moveCursor(1, 1);
    console.printText(std::string("a\tb\x08\x10", 5));
    // The "a" stands in column 1, the tab blanks columns 2 to 8, "b" follows in 9 and the two low
    // codes show in 10 and 11. Column 12 is untouched.
    EXPECT_EQ(textAt(console.screen(), 1, 1, 12), std::string("a       b\x08\x10 ", 12));
}

TEST_F(ConsoleWriting, FormFeedClearsAndBellBeeps) {
    fillRows();
    console.moveCursor(3, 3);
    // The bell comes first and shows nothing; the form feed then clears the window and homes the
    // cursor.
    console.printText("\x07\x0c");
    EXPECT_EQ(platform.bells().size(), 1u);
    EXPECT_EQ(rowText(console.screen(), 3), std::string(80, ' '));
    EXPECT_EQ(console.cursor(), (CursorPosition{1, 1}));
}

TEST_F(ConsoleWriting, ArgumentsOutOfRangeFailWithCodeFive) {
    // Each call is wrapped in a lambda so that it throws inside the loop's try block, not while
    // the table is built. Row 25 exists on the screen but lies outside the text window, so
    // moveCursor refuses it.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"row 0", [&] { console.moveCursor(0, 1); }},
        {"row 25", [&] { console.moveCursor(25, 1); }},
        {"column 81", [&] { console.moveCursor(1, 81); }},
        {"foreground 32", [&] { console.setColor(32); }},
        {"foreground -1", [&] { console.setColor(-1, 0); }},
        {"background 16", [&] { console.setColor(1, 16); }},
        {"timer 0 s", [&] { console.setTimerHandler(0, [] {}); }},
        {"timer 86401 s", [&] { console.setTimerHandler(86401, [] {}); }},
        {"negative tone", [&] { console.playTone(440, -0.5); }},
        {"arrow event 15", [&] { console.setArrowKeyHandler(15, [] {}); }},
    };
    for (const auto& [what, call] : calls) {
        // An accepted call is recorded as a failure without ending the loop, so the remaining
        // calls are still tried.
        try {
            call();
            ADD_FAILURE() << what << " was accepted";
        } catch (const GameError& e) {
            EXPECT_EQ(e.code(), ErrorCode::illegalValue) << what;
        }
    }
}

} // namespace
} // namespace vantaborne
