// A whole game to its end: every question answered, the fanfare and the congratulations box.

#include "game/game.hpp"
#include "session/session.hpp"
#include "unit/game/game_fixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace vantaborne::testing::gameplay {
namespace {

std::vector<int> oneToHundred() {
    std::vector<int> slots(100);
    std::iota(slots.begin(), slots.end(), 1);
    return slots;
}

TEST(AllQuestionsAnswered, AHundredCorrectAnswersReachTheCongratulationsBoxWithItsFanfare) {
    GameRun run;
    run.player.congratulationsKey = "q"; // only dismisses this box

    EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::highScores);

    const GameState& game = run.session.game;
    EXPECT_EQ(game.questionNumber, 101);
    EXPECT_EQ(game.correctCount, 100);
    EXPECT_EQ(game.score, 10000);
    EXPECT_EQ(game.freeMisses, 12); // one more at 10, 20, ... 90, none at 100
    EXPECT_FALSE(run.console.timerIsOn());

    // Every slot asked once, as the player read the questions off the screen.
    std::vector<int> asked = run.player.slotsAsked();
    ASSERT_EQ(asked.size(), 100u);
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, oneToHundred());
    std::vector<int> order;
    for (int p = 1; p <= 100; ++p) {
        order.push_back(static_cast<int>(game.questionOrder[static_cast<std::size_t>(p)]));
    }
    EXPECT_EQ(order, run.player.slotsAsked());

    // "FREE MISS" after the 90th correct answer, none after the 100th.
    const auto& boxes = run.player.boxes();
    ASSERT_EQ(boxes.size(), 100u);
    EXPECT_EQ(textAt(boxes[89], 11, 59, 9), "FREE MISS");
    EXPECT_NE(textAt(boxes[99], 11, 59, 9), "FREE MISS");

    // The fanfare: 120 Hz to 500 Hz a tenth of a tick each, then 1000 Hz for 5 ticks.
    const auto& tones = run.platform.tones();
    ASSERT_GE(tones.size(), 382u);
    const std::size_t first = tones.size() - 382;
    for (std::size_t i = 0; i < 381; ++i) {
        ASSERT_EQ(tones[first + i].hertz, 120 + static_cast<int>(i));
        ASSERT_NEAR(tones[first + i].durationTicks, 0.1, 1e-6);
    }
    EXPECT_EQ(tones.back().hertz, 1000);
    EXPECT_NEAR(tones.back().durationTicks, 5, 1e-6);
    EXPECT_EQ(tones[first - 1].hertz, 640); // the last correct answer's tones came before

    // The box, with question 101 on the panel, the spinner line under its top edge.
    ASSERT_TRUE(run.player.congratulations().has_value());
    const ScreenBuffer& box = *run.player.congratulations();
    const std::string lines[4] = {
        "\xC9" + std::string(56, '\xCD') + "\xBB",
        "\xBA Congratulations.  You have answered all the questions! \xBA",
        "\xBA                           Press any key to continue... \xBA",
        "\xC8" + std::string(56, '\xCD') + "\xBC",
    };
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(textAt(box, 10 + line, 15, 58), lines[line]);
        for (int column = 15; column <= 72; ++column) {
            ASSERT_EQ(box.at(10 + line, column).foreground(), 15);
            ASSERT_EQ(box.at(10 + line, column).background(), 2);
        }
    }
    EXPECT_EQ(textAt(box, 3, 14, 5), " 101 ");
    EXPECT_EQ(textAt(box, 2, 10, 7), " 10000 ");
    EXPECT_EQ(run.console.foreground(), 1);
    EXPECT_EQ(run.console.background(), 0);
}

TEST(AllQuestionsAnswered, ASecondGameDrawsItsOrderAnewAndAsksEverySlotOnceAgain) {
    GameRun run;
    ASSERT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::highScores);
    const std::vector<int> firstGame = run.player.slotsAsked();

    ASSERT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::highScores);
    std::vector<int> both = run.player.slotsAsked();
    ASSERT_EQ(both.size(), 200u);
    std::vector<int> secondGame(both.begin() + 100, both.end());
    EXPECT_NE(secondGame, firstGame);
    std::sort(secondGame.begin(), secondGame.end());
    EXPECT_EQ(secondGame, oneToHundred());
    EXPECT_EQ(run.session.game.questionNumber, 101);
    EXPECT_EQ(run.session.game.score, 10000);
}

TEST(AllQuestionsAnswered, TheBuiltInQuestionsPlayThroughToTheEnd) {
    GameRun run;
    fillQuestionBank(run.session.bank);

    EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::highScores);

    std::vector<int> asked = run.player.slotsAsked();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, oneToHundred()); // the player found every question and its answer
    EXPECT_EQ(run.session.game.score, 10000);
    EXPECT_EQ(run.session.game.correctCount, 100);
}

TEST(GameFlow, QuestionsAndGamesFollowOneAnotherAtOneStackDepth) {
    GameRun run;
    for (int game = 0; game < 3; ++game) {
        ASSERT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::highScores);
    }
    const auto& frames = run.player.boxFrames();
    ASSERT_EQ(frames.size(), 300u);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i], frames[0]) << "box " << i;
    }
}

} // namespace
} // namespace vantaborne::testing::gameplay
