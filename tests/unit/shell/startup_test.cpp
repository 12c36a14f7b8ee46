/*
 * Checks start-up with and without a usable monitor.dat. The first test calls startUp directly and
 * looks at the screen it names next, the session it filled and the cells it cleared. The second
 * runs the chain of screens from startUp to the program's exit status and watches the display on
 * the way.
 */
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "unit/shell/shell_test_support.hpp"

#include <gtest/gtest.h>

namespace vantaborne::testing {
namespace {

TEST(StartUp, ReadsTheDisplayClearsToBlackAndHandsOverToTheTitleWithTheBankFilled) {
    TempFolder folder;
    folder.write("monitor.dat", "0\r\n");
    VirtualRun run(folder.path());
    // A screen full of coloured letters makes clearing visible: a cell that startUp skips still
    // holds Z on green, as row 25 must.
    fillScreen(run.console.videoMemory(), 'Z', attr(14, 2));
    const Screen next = startUp(run.session);
    EXPECT_EQ(next.procedure(), showTitleScreen);
    EXPECT_EQ(run.session.displayMode, 0);
    EXPECT_FALSE(run.session.bank.slot(1).answers[0].empty());
    EXPECT_FALSE(run.session.bank.slot(100).answers[0].empty());
    const ScreenBuffer& screen = run.console.screen();
    EXPECT_EQ(screen.at(1, 1), (Cell{' ', attr(7, 0)}));
    EXPECT_EQ(screen.at(24, 80), (Cell{' ', attr(7, 0)}));
    EXPECT_EQ(screen.at(25, 1), (Cell{'Z', attr(14, 2)})) << "clearing keeps row 25";
}

TEST(StartUp, WithoutAUsableMonitorFileTheErrorScreenIsTheFirstThingShown) {
    struct Case {
        const char* what;
        std::optional<std::string> monitor;
        const char* errorRow;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "Error:  53 "},
        {"empty", "", "Error:  62 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        if (c.monitor) {
            folder.write("monitor.dat", *c.monitor);
        }
        // The pictures are there; they are never shown.
        folder.write("001.scr", screenImageFile(0xB800, 0, imageCells(2000, 'C', attr(11, 1))));
        VirtualRun run(folder.path());
        long shownTitle = 0;
        // Looks at the middle of the screen whenever the program idles, because the final screen
        // alone could not tell whether the picture had been up before the error.
        run.platform.setIdleHandler([&](VirtualPlatform& platform) {
            shownTitle += platform.shownScreen().at(12, 40).character == 'C';
        });
        // The 1 is the program's own exit status; had it waited for a key instead, the result
        // would be std::nullopt.
        EXPECT_EQ(runUntilScriptEnds(run, Screen::next(startUp)), 1);
        EXPECT_EQ(shownTitle, 0);
        EXPECT_EQ(textAt(run.console.screen(), 1, 1, 24), "An Error has been found!");
        EXPECT_EQ(textAt(run.console.screen(), 3, 1, 11), c.errorRow);
    }
}

} // namespace
} // namespace vantaborne::testing
