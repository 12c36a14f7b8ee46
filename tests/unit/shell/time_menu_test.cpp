// The time setting at start-up and on the main menu: read from the game folder unless the run
// was given one, changed by T and by the platform's own control, kept in "moretime.dat", and
// named in a box below the menu only while it is longer than the standard.

#include "game/game.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "unit/shell/shell_test_support.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vantaborne::testing {
namespace {

Key letter(char c) {
    return Key::character(static_cast<std::uint8_t>(c));
}

// A game folder with the display setting, and a run in it about to draw the menu.
struct TimeMenuRun {
    explicit TimeMenuRun(int factor = 1) {
        folder.write("monitor.dat", "1\r\n");
        run.session.displayMode = 1;
        run.session.timeFactor = factor;
    }
    // Runs the menu with `keys` typed a tick apart; the screen it hands over to, or nothing
    // when it still waits for a key.
    std::optional<Screen> menuWith(const std::vector<Key>& keys) {
        double tick = 1;
        for (const Key key : keys) {
            run.platform.typeAt(tick++, key);
        }
        try {
            return showMainMenu(run.session);
        } catch (const RunEnded&) {
            return std::nullopt;
        }
    }
    std::string kept() const { return contentsOf(folder.path() / "moretime.dat"); }

    TempFolder folder;
    VirtualRun run{folder.path()};
};

// The menu's screen as a run with the standard time draws it.
ScreenBuffer standardMenu() {
    TimeMenuRun fresh;
    fresh.menuWith({});
    return fresh.run.console.screen();
}

// Rows 19 to 22 as the time box of `words` draws them, the backdrop around it.
std::vector<std::string> timeBoxRows(std::string_view words) {
    const std::string cross(80, '\xC5');
    std::string text = "\xB3 " + std::string(words);
    text.resize(30, ' ');
    text += '\xB3';
    const auto row = [&](int from, std::string_view piece) {
        std::string r = cross;
        r.replace(static_cast<std::size_t>(from - 1), piece.size(), piece);
        return r;
    };
    return {row(22, "\xDA" + std::string(29, '\xC4') + "\xBF"), row(22, text),
            row(22, "\xC0" + std::string(29, '\xC4') + "\xD9"), cross};
}

void expectTimeBox(const ScreenBuffer& screen, std::string_view words) {
    const std::vector<std::string> rows = timeBoxRows(words);
    for (int row = 19; row <= 22; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(rowText(screen, row), rows[static_cast<std::size_t>(row - 19)]);
        for (int column = 1; column <= 80; ++column) {
            const bool box = row <= 21 && column >= 22 && column <= 52;
            const bool shadow = (row == 20 || row == 21) && (column == 20 || column == 21);
            const bool shadowBelow = row == 22 && column >= 20 && column <= 50;
            const std::uint8_t expected = box                     ? attr(15, 1)
                                          : shadow || shadowBelow ? attr(12, 0)
                                                                  : attr(4, 0);
            ASSERT_EQ(screen.at(row, column).attribute, expected) << "column " << column;
        }
    }
}

TEST(TimeMenu, TGoesThroughTheFactorsKeepingEachAndBackToTheStandardMenuCellForCell) {
    struct Step {
        int factor;
        const char* words; // the box's, none for the standard time
    };
    const std::vector<Step> steps = {
        {2, "(T)ime limits x2"}, {4, "(T)ime limits x4"}, {10, "(T)ime limits x10"}, {1, nullptr}};
    for (std::size_t pressed = 1; pressed <= steps.size(); ++pressed) {
        SCOPED_TRACE(std::to_string(pressed) + " presses");
        TimeMenuRun menu;
        std::vector<Key> keys(pressed, letter('t'));
        keys.front() = letter('T'); // either case
        EXPECT_FALSE(menu.menuWith(keys).has_value());
        const Step& now = steps[pressed - 1];
        EXPECT_EQ(menu.run.session.timeFactor, now.factor);
        EXPECT_EQ(menu.kept(), std::to_string(now.factor) + "\r\n");
        std::vector<int> told;
        for (std::size_t k = 0; k < pressed; ++k) {
            told.push_back(steps[k].factor);
        }
        EXPECT_EQ(menu.run.platform.timeSettingsShown(), told);
        EXPECT_EQ(menu.run.session.menu.menuSelection, 1); // T is no item of the highlight
        if (now.words != nullptr) {
            expectTimeBox(menu.run.console.screen(), now.words);
        } else {
            EXPECT_EQ(firstDifference(menu.run.console.screen(), standardMenu()), "");
        }
    }
}

TEST(TimeMenu, ALongerSettingIsNamedWhenTheMenuIsDrawnAndTheItemsActAsBefore) {
    TimeMenuRun menu(4);
    const std::optional<Screen> next = menu.menuWith({Key::extended(scan::kDown), letter('\r')});
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->procedure(), &showInstructions);
    expectTimeBox(menu.run.console.screen(), "(T)ime limits x4");
    // The rest of the menu is the standard one.
    ScreenBuffer withoutBox = menu.run.console.screen();
    const ScreenBuffer standard = standardMenu();
    for (int row = 19; row <= 22; ++row) {
        for (int column = 1; column <= 80; ++column) {
            withoutBox.at(row, column) = standard.at(row, column);
        }
    }
    ScreenBuffer highlighted = standard;
    EXPECT_EQ(textAt(withoutBox, 9, 24, 16), ">(I)nstructions ");
    for (int column = 24; column <= 40; ++column) {
        highlighted.at(8, column) = withoutBox.at(8, column);
        highlighted.at(9, column) = withoutBox.at(9, column);
    }
    EXPECT_EQ(firstDifference(withoutBox, highlighted), "");
    EXPECT_EQ(menu.run.platform.timeSettingsShown(), std::vector<int>{});
    EXPECT_EQ(menu.kept(), ""); // drawing keeps nothing
}

TEST(TimeMenu, TheHighScoresOfTheMenuAreThoseOfTheSettingInForce) {
    TimeMenuRun menu(2);
    menu.run.session.game.timeFactor = 10; // the last game's
    const std::optional<Screen> next = menu.menuWith({letter('h')});
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->procedure(), &showHighScores);
    EXPECT_EQ(menu.run.session.game.timeFactor, 2);
}

TEST(TimeMenu, AChoiceWithThePlatformsControlIsTakenAsTIsAndAnUnofferedOneIsNot) {
    struct Case {
        const char* what;
        std::vector<int> choices; // made one after the other while the menu waits
        int factor;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {"x4", {4}, 4, "4\r\n"},
        {"x10, then the standard time", {10, 1}, 1, "1\r\n"},
        {"3, which is not offered", {3}, 1, ""},
        {"the setting in force", {1}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeMenuRun menu;
        std::size_t next = 0;
        menu.run.platform.setIdleHandler([&](VirtualPlatform& platform) {
            if (next < c.choices.size()) {
                platform.chooseTimeSetting(c.choices[next++]);
            }
        });
        EXPECT_FALSE(menu.menuWith({}).has_value());
        EXPECT_EQ(menu.run.session.timeFactor, c.factor);
        EXPECT_EQ(menu.kept(), c.kept);
        if (c.factor == 1) {
            EXPECT_EQ(firstDifference(menu.run.console.screen(), standardMenu()), "");
        } else {
            expectTimeBox(menu.run.console.screen(), "(T)ime limits x4");
        }
    }

    // Chosen before the menu came (on the title, in a game): taken when it is drawn.
    TimeMenuRun menu;
    menu.run.platform.chooseTimeSetting(2);
    EXPECT_FALSE(menu.menuWith({}).has_value());
    EXPECT_EQ(menu.run.session.timeFactor, 2);
    expectTimeBox(menu.run.console.screen(), "(T)ime limits x2");
}

TEST(TimeMenu, ASettingThatCannotBeKeptEndsOnTheErrorScreen) {
    TimeMenuRun menu;
    std::filesystem::create_directory(menu.folder.path() / "moretime.dat");
    menu.run.platform.type("t");
    EXPECT_EQ(runUntilScriptEnds(menu.run, Screen::next(showMainMenu)), 1);
    EXPECT_EQ(textAt(menu.run.console.screen(), 1, 1, 24), "An Error has been found!");
    EXPECT_EQ(menu.run.session.timeFactor, 1);
}

TEST(StartUp, TakesTheTimeSettingTheRunWasGivenOrElseTheOneTheFolderKeeps) {
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::optional<int> given;
        int factor;
    };
    const std::vector<Case> cases = {
        {"no file", std::nullopt, std::nullopt, 1},
        {"kept x4", "4\r\n", std::nullopt, 4},
        {"kept x4, given x2", "4\r\n", 2, 2},
        {"kept x10, given the standard time", "10\r\n", 1, 1},
        {"no file, given x10", std::nullopt, 10, 10},
        // Given one, the folder's setting is not read at all.
        {"a folder in the file's place, given x2", "folder", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.write("monitor.dat", "1\r\n");
        if (c.file == "folder") {
            std::filesystem::create_directory(folder.path() / "moretime.dat");
        } else if (c.file) {
            folder.write("moretime.dat", *c.file);
        }
        VirtualRun run(folder.path());
        run.session.timeFactorGiven = c.given;
        EXPECT_EQ(startUp(run.session).procedure(), &showTitleScreen);
        EXPECT_EQ(run.session.timeFactor, c.factor);
        EXPECT_EQ(run.platform.timeSettingsShown(), std::vector<int>{c.factor});
        if (c.file && c.file != "folder") {
            EXPECT_EQ(contentsOf(folder.path() / "moretime.dat"), *c.file);
        }
    }
}

} // namespace
} // namespace vantaborne::testing
