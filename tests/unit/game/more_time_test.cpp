// A game with longer time limits: its countdown takes its factor times as long for every step
// with the same tones, bonus and time-out; the game keeps the time it started with; its score
// goes into the table of its factor, and the standard table is left byte for byte as it was.

#include "console/clock_ticks.hpp"
#include "game/game.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "storage/high_score_file.hpp"
#include "unit/game/game_fixture.hpp"
#include "unit/highscores/high_score_fixture.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vantaborne::testing::gameplay {
namespace {

// The tick of countdown step k (from 1) of a question shown at tick 0, for a factor.
double stepTick(int factor, int k) {
    return static_cast<double>(timerIntervalTicks(4L * factor) +
                               timerIntervalTicks(factor) * (k - 1));
}

TEST(CountdownOfMoreTime, EveryStepComesItsFactorTimesAsLateWithTheSameTonesAndTimeOut) {
    for (const int factor : {1, 2, 4, 10}) {
        SCOPED_TRACE("factor " + std::to_string(factor));
        GameRun run;
        run.session.timeFactor = factor;
        run.player.plan = [](int) { return Move{Move::waitOut}; };
        run.player.boxKey = [](int) { return std::string("q"); };

        EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::programEnd);

        const auto& tones = run.platform.tones();
        ASSERT_GE(tones.size(), 11u); // the category's and the ten steps', then the miss's
        for (int k = 1; k <= 10; ++k) {
            SCOPED_TRACE("step " + std::to_string(k));
            const auto& tone = tones[static_cast<std::size_t>(k)];
            EXPECT_EQ(tone.hertz, 780 + 50 * (k - 1));
            EXPECT_NEAR(tone.startTick, stepTick(factor, k), 1e-6);
        }
        const auto& seen = run.player.bonusSightings();
        ASSERT_EQ(seen.size(), 10u);
        for (int k = 1; k <= 9; ++k) {
            EXPECT_EQ(GameScreenText(seen[static_cast<std::size_t>(k)].screen).bonus(),
                      std::optional(100 - 10 * k));
            EXPECT_NEAR(seen[static_cast<std::size_t>(k)].tick, stepTick(factor, k), 1e-6);
        }
        ASSERT_EQ(run.player.boxes().size(), 1u);
        EXPECT_EQ(textAt(run.player.boxes()[0], 6, 16, 42), layout::kTimeExpiredLine);
        EXPECT_EQ(run.session.game.freeMisses, 2);
        EXPECT_EQ(run.session.game.timeFactor, factor);
    }
}

TEST(CountdownOfMoreTime, AGameKeepsTheTimeItStartedWithWhateverTheSettingBecomes) {
    GameRun run;
    run.session.timeFactor = 2;
    run.player.plan = [](int n) { return n == 1 ? Move{Move::correct, 3} : Move{Move::quit}; };
    Screen screen = run.enterThroughMenu();
    screen = screen.run(run.session); // startGame: the game takes the setting in force
    run.session.timeFactor = 10;
    // A choice with the page's control during the game waits for the menu, and no wait spins.
    run.platform.chooseTimeSetting(4);

    EXPECT_EQ(runGame(run.session, screen), GameExit::mainMenu);

    const auto& tones = run.platform.tones();
    ASSERT_GE(tones.size(), 4u);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(tones[static_cast<std::size_t>(k)].startTick, stepTick(2, k), 1e-6);
    }
    EXPECT_EQ(run.session.game.score, 70);
    EXPECT_EQ(run.session.game.timeFactor, 2);
    EXPECT_EQ(run.session.timeFactor, 10);
}

struct TableCase {
    int factor;
    std::string table;      // the file the score goes into
    std::string boxTopEdge; // row 10 from column 11, as the screen shows it
};

TEST(CountdownOfMoreTime, AScoreGoesIntoTheTableOfItsTimeAndTheStandardOneStaysAsItWas) {
    using highscore_testing::rowWith;
    const std::string edge = "┌" + [] {
        std::string line;
        for (int i = 0; i < 58; ++i) {
            line += "─";
        }
        return line;
    }() + "┐";
    const std::vector<TableCase> cases = {
        {1, "highscor.sys", rowWith({{11, edge}})},
        {2, "highscor.x2", rowWith({{11, edge}, {13, " Time limits x2 "}})},
        {10, "highscor.x10", rowWith({{11, edge}, {13, " Time limits x10 "}})},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE("factor " + std::to_string(c.factor));
        TempFolder folder;
        const std::string standard = highscore_testing::standardHighScoreFile();
        folder.write("highscor.sys", standard);
        VirtualRun run(folder.path());
        fillWithFixtures(run.session.bank);
        ScriptedPlayer player(run.platform, run.session.bank);
        // 100 points at question 1, then three misses.
        player.plan = [](int n) { return Move{n == 1 ? Move::correct : Move::wrong}; };
        run.session.timeFactor = c.factor;
        run.platform.type("p");

        ASSERT_EQ(runGame(run.session, showMainMenu(run.session)), GameExit::highScores);
        // The standard table's tenth place has 100 points: the game's 100 earn a place only in
        // a table of its own time.
        run.platform.type(c.factor == 1 ? " " : "SLOW\r ");
        EXPECT_EQ(showHighScores(run.session).procedure(), &showMainMenu);

        EXPECT_EQ(rowText(run.console.screen(), 10), c.boxTopEdge);
        EXPECT_EQ(contentsOf(folder.path() / "highscor.sys"), standard);
        if (c.factor == 1) {
            EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"highscor.sys"});
            continue;
        }
        HighScoreTable expected;
        expected.place(1) = HighScoreEntry{"SLOW", 100};
        EXPECT_EQ(loadHighScores(folder.path(), c.factor), expected);
        EXPECT_EQ(rowText(run.console.screen(), 11),
                  rowWith({{11, "│"}, {13, "SLOW"}, {63, " 100 "}, {70, "│"}}));
        EXPECT_TRUE(filesIn(folder.path()).count(c.table) == 1);
    }
}

} // namespace
} // namespace vantaborne::testing::gameplay
