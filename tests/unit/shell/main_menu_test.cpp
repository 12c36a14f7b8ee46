/*
 * Drives the main menu with scripted keys and compares the whole screen, the selection and the
 * screen it hands over to with what is expected. A MenuRun fills the screen with left-overs, keeps
 * a copy, and runs showMainMenu until it returns a choice or the script runs out. expectedMenu
 * rebuilds the drawn menu on that copy, so a stray or missing cell shows up as a difference. The
 * tests that go through a table make a new MenuRun for each case, since a run changes the session,
 * the console and the clock.
 */
#include "game/game.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "unit/shell/shell_test_support.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace vantaborne::testing {
namespace {

// A background of 15 keeps only its low three bits in the attribute: 15 & 7 = 7.
constexpr std::uint8_t kBlueOnWhite = attr(1, 7);  // set as 1 on 15
constexpr std::uint8_t kWhiteOnBlue = attr(15, 1); // bright white on blue
constexpr std::uint8_t kLeftOver = attr(14, 2);    // what was on the screen before the menu

// Converts to code page 437 first, so that a box-drawing character, several bytes long in UTF-8,
// takes one cell and moves the column on by one. Nothing wraps at column 80; callers keep the text
// within the row.
void paint(ScreenBuffer& screen, int row, int column, std::string_view utf8,
           std::uint8_t attribute) {
    for (const char c : cp437(utf8)) {
        screen.at(row, column++) = Cell{static_cast<std::uint8_t>(c), attribute};
    }
}

// The menu as its layout table describes it, with item `item` highlighted in `highlight`,
// over a screen whose row 25 is `before`'s.
ScreenBuffer expectedMenu(const ScreenBuffer& before, int item, std::uint8_t highlight) {
    ScreenBuffer screen = before;
    for (int row = 1; row <= 24; ++row) {
        for (int column = 1; column <= 80; ++column) {
            screen.at(row, column) = Cell{0xC5, attr(4, 0)};
        }
    }
    const std::uint8_t box = kWhiteOnBlue;
    // The title has a colour of its own, so row 6 is painted in three pieces: the edge at 22, the
    // 28 characters of the title from 24 to 51, and the closing edge at 52.
    paint(screen, 5, 22, "┌─────────────────────────────┐", box);
    paint(screen, 6, 22, "│ ", box);
    paint(screen, 6, 24, "Vantaborne Trivia Game Vol.1", attr(4, 1));
    paint(screen, 6, 52, "│", box);
    paint(screen, 7, 22, "├─────────────────────────────┤", box);
    paint(screen, 8, 22, "│ (P)lay Game                 │", box);
    paint(screen, 9, 22, "│ (I)nstructions              │", box);
    paint(screen, 10, 22, "│ (H)ighscores                │", box);
    paint(screen, 11, 22, "│ (Q)uit to DOS               │", box);
    paint(screen, 12, 22, "├─────────────────────────────┤", box);
    paint(screen, 13, 22, "│ Type letter indicated in    │", box);
    paint(screen, 14, 22, "│ brackets or use arrow keys  │", box);
    paint(screen, 15, 22, "│ and enter to make selection.│", box);
    paint(screen, 16, 22, "└─────────────────────────────┘", box);
    // The shadow falls to the left of the box and below it, starting one row under the top edge.
    for (int row = 6; row <= 16; ++row) {
        paint(screen, row, 20, "┼┼", attr(12, 0));
    }
    paint(screen, 17, 20, "┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼", attr(12, 0));
    const std::vector<std::string_view> items = {"(P)lay Game    ", "(I)nstructions ",
                                                 "(H)ighscores   ", "(Q)uit to DOS  "};
    // The marker takes the cell of the item's bracket at column 24 and pushes the text one to the
    // right, so 16 cells change colour, columns 24 to 39. Item 1 lies in row 8 and item 4 in row
    // 11; `item` must be 1 to 4, as it also indexes the list.
    paint(screen, 7 + item, 24, ">" + std::string(items[static_cast<std::size_t>(item - 1)]),
          highlight);
    return screen;
}

// A run with the menu about to be drawn over a screen of left-overs.
struct MenuRun {
    MenuRun() {
        fillScreen(run.console.videoMemory(), 'Z', kLeftOver);
        before = run.console.screen();
    }

    // Types the keys one clock tick apart.
    void type(const std::vector<Key>& keys) {
        double tick = 1;
        for (const Key key : keys) {
            run.platform.typeAt(tick++, key);
        }
    }

    // Runs the menu; the screen it hands over to, or nothing when it still waits for a key.
    std::optional<Screen> runMenu() {
        // A menu still waiting when the script is used up is left by an exception, so the session
        // and the console stay as they were at that moment and can be examined.
        try {
            return showMainMenu(run.session);
        } catch (const RunEnded&) {
            return std::nullopt;
        }
    }

    // Must stand before `run`, whose initializer uses its path; it is also destroyed after it.
    TempFolder folder;
    VirtualRun run{folder.path()};
    ScreenBuffer before;
};

class MainMenu : public ::testing::Test, protected MenuRun {};

const Key kUp = Key::extended(scan::kUp);
const Key kDown = Key::extended(scan::kDown);
const Key kLeft = Key::extended(scan::kLeft);
const Key kRight = Key::extended(scan::kRight);
const Key kEnter = Key::character('\r');

Key letter(char c) {
    return Key::character(static_cast<std::uint8_t>(c));
}

struct HighlightCase {
    const char* what;
    float displayMode;
    std::vector<Key> keys;
    int item;
    std::uint8_t colors;
};

TEST_F(MainMenu, DrawsEveryCellAndMovesTheHighlightInTheDisplaysColours) {
    // Drawing and moving pick the colours by different rules. As first drawn, only mode 0 gives
    // white on blue; after an arrow key, only mode 1 keeps blue on white. Modes such as 2 and -1
    // therefore change colours at the first move. Down and right go forward, up and left go back:
    // the last case runs 1, 4, 3, 4, 3, 2.
    const std::vector<HighlightCase> cases = {
        {"colour, as drawn", 1, {}, 1, kBlueOnWhite},
        {"monochrome, as drawn", 0, {}, 1, kWhiteOnBlue},
        {"other display, as drawn", 2, {}, 1, kBlueOnWhite},
        {"colour, down", 1, {kDown}, 2, kBlueOnWhite},
        {"monochrome, down", 0, {kDown}, 2, kWhiteOnBlue},
        {"other display, down", 2, {kDown}, 2, kWhiteOnBlue},
        {"colour, right twice", 1, {kRight, kRight}, 3, kBlueOnWhite},
        {"colour, up from the first wraps to the last", 1, {kUp}, 4, kBlueOnWhite},
        {"monochrome, left from the first wraps to the last", 0, {kLeft}, 4, kWhiteOnBlue},
        {"other display, down from the last wraps to the first",
         2,
         {kDown, kDown, kDown, kDown},
         1,
         kWhiteOnBlue},
        {"colour, right from the last wraps to the first", 1, {kUp, kRight}, 1, kBlueOnWhite},
        {"other display, down and up again", -1, {kDown, kUp}, 1, kWhiteOnBlue},
        {"monochrome, up and down mixed", 0, {kUp, kUp, kDown, kLeft, kLeft}, 2, kWhiteOnBlue},
    };
    for (const HighlightCase& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun fixture;
        fixture.run.session.displayMode = c.displayMode;
        fixture.type(c.keys);
        // No case presses Enter or a letter, so the menu must still be waiting.
        EXPECT_FALSE(fixture.runMenu().has_value());
        EXPECT_EQ(fixture.run.session.menu.menuSelection, c.item);
        EXPECT_EQ(firstDifference(fixture.run.console.screen(),
                                  expectedMenu(fixture.before, c.item, c.colors)),
                  "");
    }
}

// Digits are no shortcuts for the items, and a line feed does not count as Enter, which is a
// carriage return.
TEST_F(MainMenu, IgnoresEveryOtherKey) {
    run.session.displayMode = 1;
    // Page Up and Page Down report the scan codes of "I" and "Q".
    type({letter('1'), letter('4'), letter(' '), letter('\x1b'), letter('x'), letter('\n'),
          letter('\b'), Key::extended(scan::kF1), Key::extended(scan::kPageUp),
          Key::extended(scan::kPageDown), Key::extended(scan::kHome)});
    EXPECT_FALSE(runMenu().has_value());
    EXPECT_EQ(run.session.menu.menuSelection, 1);
    EXPECT_EQ(firstDifference(run.console.screen(), expectedMenu(before, 1, kBlueOnWhite)), "");
}

struct ChoiceCase {
    const char* what;
    std::vector<Key> keys;
    Screen::Procedure next; // nullptr: the program ends
};

TEST_F(MainMenu, ActsOnTheItemOfALetterInEitherCaseOrOfTheHighlightOnEnter) {
    // The menu returns the next screen instead of calling it, so neither the game nor the other
    // screens run here.
    const std::vector<ChoiceCase> cases = {
        {"P", {letter('P')}, startGame},
        {"p", {letter('p')}, startGame},
        {"I", {letter('I')}, showInstructions},
        {"i", {letter('i')}, showInstructions},
        {"H", {letter('H')}, showHighScores},
        {"h", {letter('h')}, showHighScores},
        {"Q", {letter('Q')}, nullptr},
        {"q", {letter('q')}, nullptr},
        {"Enter on item 1", {kEnter}, startGame},
        {"Enter on item 2", {kDown, kEnter}, showInstructions},
        {"Enter on item 3", {kRight, kRight, kEnter}, showHighScores},
        {"Enter on item 4", {kUp, kEnter}, nullptr},
        {"a letter whatever is highlighted", {kDown, kDown, letter('p')}, startGame},
        {"ignored keys first",
         {letter('x'), Key::extended(scan::kF10), letter('h')},
         showHighScores},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun fixture;
        fixture.run.session.displayMode = 1;
        fixture.type(c.keys);
        const std::optional<Screen> next = fixture.runMenu();
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->procedure(), c.next);
        // Each way out must end the key loop, quitting included.
        EXPECT_FALSE(fixture.run.session.menu.keyLoopRunning);
        if (c.next == nullptr) {
            EXPECT_EQ(next->exitStatus(), 0);
        }
    }
}

TEST_F(MainMenu, QuittingClearsTheTextWindowToBlackAndKeepsRow25) {
    run.session.displayMode = 1;
    type({letter('q')});
    const std::optional<Screen> next = runMenu();
    ASSERT_TRUE(next.has_value());
    EXPECT_TRUE(next->endsProgram());
    // Starts from the screen before the menu, because row 25 must come through both the drawing
    // and the clearing untouched.
    ScreenBuffer expected = before;
    for (int row = 1; row <= 24; ++row) {
        for (int column = 1; column <= 80; ++column) {
            expected.at(row, column) = Cell{' ', attr(15, 0)};
        }
    }
    EXPECT_EQ(firstDifference(run.console.screen(), expected), "");
}

TEST_F(MainMenu, HighScoresStartFromZeroFiguresInBlueOnBlack) {
    // Set to other values first, so that the zeros below can come only from the menu. It resets
    // them before handing over, as the high score screen itself is not run here.
    run.session.game.score = 450;
    run.session.game.correctCount = 7;
    run.session.game.questionNumber = 9;
    type({letter('h')});
    ASSERT_TRUE(runMenu().has_value());
    EXPECT_EQ(run.session.game.score, 0);
    EXPECT_EQ(run.session.game.correctCount, 0);
    EXPECT_EQ(run.session.game.questionNumber, 0);
    EXPECT_EQ(run.console.foreground(), 1);
    EXPECT_EQ(run.console.background(), 0);
}

TEST_F(MainMenu, TurnsTheTitleTimerOff) {
    int prompts = 0;
    run.console.setTimerHandler(1, [&prompts] { ++prompts; });
    run.console.timerOn();
    run.platform.typeAt(100, letter('x')); // long past the timer's interval
    // Ends the run by itself once the clock is past tick 200. That leaves time for the key at 100
    // to be taken and ignored, and for a timer still on to raise the count.
    run.platform.setIdleHandler([](VirtualPlatform& platform) {
        if (platform.tick() > 200) { // a timer left on would wake the menu for ever
            throw VirtualPlatform::scriptEnded();
        }
    });
    EXPECT_FALSE(runMenu().has_value());
    EXPECT_FALSE(run.console.timerIsOn());
    EXPECT_EQ(prompts, 0);
}

// With the menu's run over, the handlers are called directly. One down and two up would lead from
// 1 over 2 and 1 to 4, so the moves cannot cancel out and hide a handler that still works.
TEST_F(MainMenu, ArrowHandlersDoNothingOutsideTheKeyLoop) {
    run.session.displayMode = 1;
    EXPECT_FALSE(runMenu().has_value());
    const ScreenBuffer drawn = run.console.screen();
    moveHighlightDown(run.session);
    moveHighlightUp(run.session);
    moveHighlightUp(run.session);
    EXPECT_EQ(run.session.menu.menuSelection, 1);
    EXPECT_EQ(firstDifference(run.console.screen(), drawn), "");
}

} // namespace
} // namespace vantaborne::testing
