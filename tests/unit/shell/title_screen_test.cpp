/*
 * Runs the program from start-up through the title on a virtual clock, with keys scripted by tick,
 * and checks the picture, the timed prompt and the way to the menu. The content of monitor.dat
 * selects the picture, so each run writes it just before starting. Runs that reach the title end
 * when the scripted keys run out, which gives std::nullopt; the missing picture gives exit status
 * 1.
 */
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "unit/shell/shell_test_support.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace vantaborne::testing {
namespace {

constexpr std::uint8_t kPicture = attr(11, 1);

// A game folder with both title pictures, each a full screen of its own letter.
struct TitleScreenRun {
    TitleScreenRun() {
        folder.write("001.scr", screenImageFile(0xB800, 0, imageCells(2000, 'C', kPicture)));
        folder.write("001.sci", screenImageFile(0xB000, 0, imageCells(2000, 'M', kPicture)));
    }

    std::optional<int> startWithMode(const std::string& monitor) {
        folder.write("monitor.dat", monitor);
        return runUntilScriptEnds(run, Screen::next(startUp));
    }

    // Must stay above run: members are initialised in the order of declaration, and run takes its
    // path from folder.
    TempFolder folder;
    VirtualRun run{folder.path()};
};

class TitleScreen : public ::testing::Test, protected TitleScreenRun {};

// The heading is 28 characters long, so it fills columns 24 to 51 of row 6.
bool showsMenu(const ScreenBuffer& screen) {
    return textAt(screen, 6, 24, 28) == "Vantaborne Trivia Game Vol.1";
}

TEST_F(TitleScreen, ShowsThePictureForTheDisplay) {
    struct Case {
        const char* monitor;
        char picture; // the letter the title shows, or ' ' for none
    };
    // An unreadable mode such as "x" shows the same picture as "0", while "2" shows none and
    // leaves the blanks of the cleared screen.
    for (const Case c : std::vector<Case>{{"1", 'C'}, {"0", 'M'}, {"2", ' '}, {"x", 'M'}}) {
        SCOPED_TRACE(c.monitor);
        // A fresh folder, clock and session for each case; the test's own inherited run would
        // carry keys and state over.
        TitleScreenRun fixture;
        fixture.run.platform.typeAt(10, "\r");
        int looks = 0;
        fixture.run.platform.setIdleHandler([&](VirtualPlatform& platform) {
            if (platform.tick() < 5) { // still on the title
                ++looks;
                const Cell cell = fixture.run.console.screen().at(12, 40);
                EXPECT_EQ(cell.character, c.picture);
                EXPECT_EQ(cell.attribute, c.picture == ' ' ? attr(7, 0) : kPicture);
            }
        });
        EXPECT_EQ(fixture.startWithMode(c.monitor), std::nullopt);
        // Without this, a handler that never ran during the title would let the case pass
        // unchecked.
        EXPECT_GT(looks, 0);
        EXPECT_TRUE(showsMenu(fixture.run.console.screen()));
    }
}

TEST_F(TitleScreen, PromptsWithATone5SecondsAfterItAppeared) {
    EXPECT_EQ(startWithMode("1"), std::nullopt);
    const std::vector<VirtualPlatform::Tone>& tones = run.platform.tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].hertz, 680);
    // The PC timer ticks about 18.2 times a second, so 5 seconds are 91 ticks.
    EXPECT_NEAR(tones[0].startTick, 91, 1e-6);
    EXPECT_NEAR(tones[0].durationTicks, 1, 1e-6);

    const ScreenBuffer& screen = run.console.screen();
    // The prompt covers 16 columns; the C in column 17 shows that the picture beside it is
    // untouched.
    EXPECT_EQ(textAt(screen, 23, 1, 17), "Press any key...C");
    for (int column = 1; column <= 16; ++column) {
        EXPECT_EQ(screen.at(23, column).attribute, attr(14, 0)) << "column " << column;
    }
    EXPECT_EQ(screen.at(24, 1), (Cell{'C', kPicture})) << "the line end scrolls nothing";
    EXPECT_FALSE(run.console.timerIsOn()) << "the prompt comes once";
}

TEST_F(TitleScreen, WaitsForAKeyAfterThePromptAndThenShowsTheMenu) {
    // Tick 300 lies long after the prompt at tick 91, so the single tone below also shows that
    // waiting on does not repeat it.
    run.platform.typeAt(300, "z");
    EXPECT_EQ(startWithMode("1"), std::nullopt);
    EXPECT_EQ(run.platform.tones().size(), 1u);
    EXPECT_TRUE(showsMenu(run.console.screen()));
}

TEST_F(TitleScreen, AKeyWithin5SecondsGoesStraightToTheMenuWithoutPrompt) {
    struct Case {
        const char* what;
        double tick;
        Key key;
    };
    // Tick 90 is the last whole tick before the prompt is due at 91. Extended keys are included
    // because they carry no character, yet must end the title too.
    const std::vector<Case> cases = {
        {"at once", 0, Key::character('a')},
        {"just before the prompt", 90, Key::character(' ')},
        {"an arrow key", 20, Key::extended(scan::kDown)},
        {"a function key", 20, Key::extended(scan::kF1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TitleScreenRun fixture;
        fixture.run.platform.typeAt(c.tick, c.key);
        fixture.run.platform.typeAt(400, "x"); // the menu ignores it; time passes the 5 s
        EXPECT_EQ(fixture.startWithMode("1"), std::nullopt);
        EXPECT_TRUE(fixture.run.platform.tones().empty());
        EXPECT_TRUE(showsMenu(fixture.run.console.screen()));
        EXPECT_EQ(fixture.run.session.menu.menuSelection, 1) << "the arrow only ended the title";
    }
}

TEST_F(TitleScreen, AMissingPictureEndsInTheErrorScreen) {
    // The fixture's constructor has already written both pictures, so the one that mode "0" needs
    // is taken away again.
    std::filesystem::remove(folder.path() / "001.sci");
    EXPECT_EQ(startWithMode("0"), 1);
    EXPECT_EQ(textAt(run.console.screen(), 3, 1, 11), "Error:  53 ");
}

} // namespace
} // namespace vantaborne::testing
