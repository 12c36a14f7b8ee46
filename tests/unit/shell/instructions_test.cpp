#include "session/session.hpp"
#include "shell/shell.hpp"
#include "unit/shell/shell_test_support.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace vantaborne::testing {
namespace {

constexpr std::uint8_t kPicture = attr(10, 0);
constexpr std::uint8_t kLeftOver = attr(14, 2);

const Key kUp = Key::extended(scan::kUp);
const Key kDown = Key::extended(scan::kDown);
const Key kLeft = Key::extended(scan::kLeft);
const Key kRight = Key::extended(scan::kRight);

// A game folder whose instructions picture fills the first three rows.
struct InstructionsRun {
    InstructionsRun() {
        folder.write("003.scr", screenImageFile(0xB800, 0, imageCells(240, 'I', kPicture)));
        fillScreen(run.console.videoMemory(), 'Z', kLeftOver);
        run.session.displayMode = 1;
    }

    // The instructions screen as it should look: the picture on a cleared screen.
    static ScreenBuffer expected() {
        ScreenBuffer screen;
        fillScreen(screen, ' ', attr(15, 0));
        for (int column = 1; column <= 80; ++column) {
            for (int row = 1; row <= 3; ++row) {
                screen.at(row, column) = Cell{'I', kPicture};
            }
            screen.at(25, column) = Cell{'Z', kLeftOver};
        }
        return screen;
    }

    // Types the keys one clock tick apart from tick `from` on.
    void type(double from, const std::vector<Key>& keys) {
        for (const Key key : keys) {
            run.platform.typeAt(from++, key);
        }
    }

    TempFolder folder;
    VirtualRun run{folder.path()};
};

class Instructions : public ::testing::Test, protected InstructionsRun {};

TEST_F(Instructions, ShowsThePictureOnAClearedScreenWithoutPromptOrTimer) {
    run.platform.typeAt(1000, Key::character('x'));
    int looks = 0; // while the screen waits for the key
    run.platform.setIdleHandler([&](VirtualPlatform& platform) {
        ++looks;
        EXPECT_EQ(firstDifference(platform.shownScreen(), expected()), "");
    });
    EXPECT_EQ(showInstructions(run.session).procedure(), showMainMenu);
    EXPECT_GT(looks, 0);
    EXPECT_TRUE(run.platform.tones().empty());
    EXPECT_FALSE(run.console.timerIsOn());
}

TEST_F(Instructions, AnyKeyButAnArrowLeavesForTheMenu) {
    const std::vector<Key> keys = {Key::character('x'),           Key::character(' '),
                                   Key::character('\r'),          Key::character('\x1b'),
                                   Key::character('q'),           Key::extended(scan::kF1),
                                   Key::extended(scan::kPageDown)};
    for (const Key key : keys) {
        SCOPED_TRACE(int{key.code} * 256 + key.scan);
        InstructionsRun fixture;
        fixture.run.platform.typeAt(3, key);
        EXPECT_EQ(showInstructions(fixture.run.session).procedure(), showMainMenu);
    }
}

TEST_F(Instructions, ArrowKeysFromTheMenuDoNothingHere) {
    // The menu attaches the arrow events; "i" opens the instructions, the arrows follow.
    type(1, {Key::character('i'), kUp, kDown, kLeft, kRight, kDown});
    EXPECT_EQ(runUntilScriptEnds(run, Screen::next(showMainMenu)), std::nullopt);
    EXPECT_EQ(firstDifference(run.console.screen(), expected()), "");
    EXPECT_EQ(run.session.menu.menuSelection, 1);
}

TEST_F(Instructions, BackInTheMenuTheFirstItemIsHighlightedWhateverCameBefore) {
    // Down moves the highlight to item 2, Enter opens the instructions, arrows are pressed
    // there, a key returns to the menu.
    type(1, {kDown, Key::character('\r'), kDown, kDown, Key::character('k')});
    EXPECT_EQ(runUntilScriptEnds(run, Screen::next(showMainMenu)), std::nullopt);
    EXPECT_EQ(run.session.menu.menuSelection, 1);
    const ScreenBuffer& screen = run.console.screen();
    EXPECT_EQ(textAt(screen, 8, 24, 16), ">(P)lay Game    ");
    EXPECT_EQ(screen.at(8, 24).attribute, attr(1, 7));
    EXPECT_EQ(textAt(screen, 9, 23, 17), " (I)nstructions  ");
    EXPECT_EQ(screen.at(9, 24).attribute, attr(15, 1));
}

TEST_F(Instructions, AnArrowPressedWithTheLeavingKeyDoesNotMoveTheMenusHighlightLater) {
    // Both arrive at once: the key leaves the instructions before the arrow's event is
    // delivered, so it falls due only when the menu is drawn again.
    type(1, {Key::character('i')});
    for (const Key key : {kUp, Key::character('x')}) {
        run.platform.typeAt(5, key);
    }
    EXPECT_EQ(runUntilScriptEnds(run, Screen::next(showMainMenu)), std::nullopt);
    EXPECT_EQ(run.session.menu.menuSelection, 1);
    EXPECT_EQ(textAt(run.console.screen(), 8, 24, 16), ">(P)lay Game    ");
    EXPECT_EQ(textAt(run.console.screen(), 11, 24, 16), "(Q)uit to DOS   ");
}

TEST_F(Instructions, AMissingPictureEndsInTheErrorScreen) {
    std::filesystem::remove(folder.path() / "003.scr");
    type(1, {Key::character('I')});
    EXPECT_EQ(runUntilScriptEnds(run, Screen::next(showMainMenu)), 1);
    EXPECT_EQ(textAt(run.console.screen(), 3, 1, 11), "Error:  53 ");
    EXPECT_EQ(textAt(run.console.screen(), 9, 1, 8), "address.");
}

} // namespace
} // namespace vantaborne::testing
