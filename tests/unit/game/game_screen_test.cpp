// The game screen: the frame in the colours of each display mode, the status panel's labels
// and arrow bar, and where the values stand.

#include "game/game.hpp"
#include "session/session.hpp"
#include "unit/game/game_fixture.hpp"

#include <gtest/gtest.h>
#include <ostream>

namespace vantaborne::testing::gameplay {
namespace {

// The colours the whole frame is expected to have when the session's display mode holds the given
// value.
struct FrameCase {
    float displayMode;
    int foreground, background;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FrameCase; without it a failing case would be shown as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << "display_mode_" << c.displayMode;
}

class GameFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GameFrame, DrawsTheDoubleLinesAndSidesInTheDisplayModesColours) {
    const FrameCase c = GetParam();
    VirtualRun run;
    run.session.displayMode = c.displayMode;
    // Blue on black matches none of the cases' frame colours, so a frame cell that was missed
    // fails the colour checks below.
    run.console.setColor(1, 0);
    run.console.clearScreen();
    drawGameFrame(run.session);

    const ScreenBuffer& screen = run.console.screen();
    auto expectCell = [&](int row, int column, std::uint8_t character) {
        const Cell& cell = screen.at(row, column);
        EXPECT_EQ(cell.character, character) << row << "," << column;
        EXPECT_EQ(cell.foreground(), c.foreground) << row << "," << column;
        EXPECT_EQ(cell.background(), c.background) << row << "," << column;
    };
    // Columns 1 and 80 are left out because the three lines end there in corner and joining
    // characters, which are checked one by one below.
    for (int column = 2; column <= 79; ++column) {
        expectCell(1, column, 0xCD);
        expectCell(5, column, 0xCD);
        expectCell(23, column, 0xCD);
    }
    expectCell(1, 1, 0xD5);
    expectCell(1, 80, 0xB8);
    expectCell(5, 1, 0xC6);
    expectCell(5, 80, 0xB5);
    expectCell(23, 1, 0xD4);
    expectCell(23, 80, 0xBE);
    for (int row = 2; row <= 22; ++row) {
        // Row 5 meets the sides with its own joining characters, already checked above.
        if (row != 5) {
            expectCell(row, 1, 0xB3);
            expectCell(row, 80, 0xB3);
        }
    }
    // Inside stays as cleared; nothing reached row 24, so nothing scrolled.
    EXPECT_EQ(screen.at(12, 40), (Cell{' ', 0x01}));
    EXPECT_EQ(textAt(screen, 24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(run.console.cursor(), (CursorPosition{6, 1}));
}

// Only the value 1 gives white on blue here. The 0.5 case shows that a value which is merely not
// zero still gets grey on black.
INSTANTIATE_TEST_SUITE_P(DisplayModes, GameFrame,
                         ::testing::Values(FrameCase{1, 15, 1}, FrameCase{0, 7, 0},
                                           FrameCase{2, 7, 0}, FrameCase{0.5f, 7, 0}));

TEST(StatusPanel, LabelsInRedAndTenArrowBlocksInTheirColoursOnBlack) {
    // Drawn right after the frame, as a game's first question draws it: in display mode 1 the
    // frame leaves white on blue in force.
    for (const float displayMode : {1.0f, 0.0f}) {
        SCOPED_TRACE("display mode " + std::to_string(displayMode));
        VirtualRun run;
        run.session.displayMode = displayMode;
        drawGameFrame(run.session);
        drawStatusPanel(run.session);

        const ScreenBuffer& screen = run.console.screen();
        const struct {
            int row, column;
            std::string text;
        } labels[] = {
            {2, 3, "Score: "}, {2, 64, "Free Misses:"}, {3, 3, "Question #:"}, {3, 64, "Correct:"}};
        for (const auto& label : labels) {
            EXPECT_EQ(textAt(screen, label.row, label.column, static_cast<int>(label.text.size())),
                      label.text);
            for (int i = 0; i < static_cast<int>(label.text.size()); ++i) {
                const Cell& cell = screen.at(label.row, label.column + i);
                EXPECT_EQ(cell.foreground(), 4);
                EXPECT_EQ(cell.background(), 0) << label.text;
            }
        }
        // Starts and stops inside the frame's sides, so the blanks around the bar are checked as
        // well as the bar.
        for (int column = 2; column <= 79; ++column) {
            const bool inBar = column >= 15 && column <= 64;
            const Cell& cell = screen.at(4, column);
            EXPECT_EQ(cell.character, inBar ? 0x10 : ' ') << "column " << column;
            if (inBar) {
                // Integer division numbers the five-column blocks from 1, and that number is the
                // colour: columns 15 to 19 give 1, columns 60 to 64 give 10.
                EXPECT_EQ(cell.foreground(), (column - 15) / 5 + 1) << "column " << column;
                EXPECT_EQ(cell.background(), 0);
            }
        }
    }
}

TEST(StatusPanel, ValuesStandBesideTheirLabelsInLightBlue) {
    VirtualRun run;
    run.console.setColor(1, 0);
    run.console.clearScreen();
    run.session.game.score = 10000;
    run.session.game.freeMisses = 10;
    // One past the last question, so the field is tried with three digits.
    run.session.game.questionNumber = 101;
    run.session.game.correctCount = 99;
    drawStatusValues(run.session);

    const ScreenBuffer& screen = run.console.screen();
    // The text read starts one column before the printed value. Column 10 is the number's leading
    // blank, 11 to 15 hold the digits and 16 the trailing blank; columns 9 and 17 must stay as
    // cleared.
    EXPECT_EQ(textAt(screen, 2, 9, 9), "  10000  "); // columns 10 to 16
    EXPECT_EQ(textAt(screen, 2, 75, 6), "  10  ");   // reaches column 79
    EXPECT_EQ(textAt(screen, 3, 13, 7), "  101  ");
    EXPECT_EQ(textAt(screen, 3, 71, 6), "  99  ");
    // Each column holds a digit of one value. Column 15 lies under a digit in both rows, and the
    // next line takes it as the question number's first digit in row 3.
    for (int column : {11, 77, 78, 15, 73}) {
        const int row = column == 15 || column == 73 ? 3 : 2;
        EXPECT_EQ(screen.at(row, column).foreground(), 9);
    }
}

} // namespace
} // namespace vantaborne::testing::gameplay
