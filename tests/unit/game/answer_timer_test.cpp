// The answer countdown: its steps, tones and eaten arrow bar, the bonus a key earns, the keys
// it ignores, keys typed ahead, and quitting.

#include "game/game.hpp"
#include "session/session.hpp"
#include "unit/game/game_fixture.hpp"

#include <gtest/gtest.h>
#include <ostream>

namespace vantaborne::testing::gameplay {
namespace {

constexpr char kArrowMark = '\x10';

// True when block b (1 to 10) of the arrow bar stands in its colour.
bool blockStands(const ScreenBuffer& screen, int block) {
    for (int column = 5 * block + 10; column < 5 * block + 15; ++column) {
        const Cell& cell = screen.at(4, column);
        if (cell.character != kArrowMark || cell.foreground() != block) {
            return false;
        }
    }
    return true;
}

bool blockErased(const ScreenBuffer& screen, int block) {
    return textAt(screen, 4, 5 * block + 10, 5) == "     ";
}

TEST(AnswerCountdown, StepsFallDueAtTheirTicksWithRisingTonesAndEatTheBarFromTheRight) {
    GameRun run;
    run.player.plan = [](int) { return Move{Move::waitOut}; };
    run.player.boxKey = [](int) { return std::string("q"); };
    // Keys that mean nothing here, typed while the countdown runs.
    run.platform.typeAt(10, "50a\r");
    run.platform.typeAt(80, Key::extended(scan::kUp));
    run.platform.typeAt(81, Key::extended(scan::kLeft));
    run.platform.typeAt(100, Key::extended(scan::kF1));

    EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::programEnd);

    // The first question is shown at tick 0 with the category's tone; the timer is armed then.
    const auto& tones = run.platform.tones();
    ASSERT_GE(tones.size(), 11u);
    EXPECT_EQ(tones[0].hertz, 680);
    EXPECT_DOUBLE_EQ(tones[0].startTick, 0);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const auto& tone = tones[static_cast<std::size_t>(k)];
        EXPECT_EQ(tone.hertz, 780 + 50 * (k - 1));
        EXPECT_NEAR(tone.startTick, 73 + 18 * (k - 1), 1e-6);
        EXPECT_NEAR(tone.durationTicks, 1, 1e-6);
    }

    // What the player saw after each step: the bonus in red, one block fewer from block 10 down.
    const auto& seen = run.player.bonusSightings();
    ASSERT_EQ(seen.size(), 10u); // 100, then 90 down to 10
    for (int k = 0; k <= 9; ++k) {
        SCOPED_TRACE("after " + std::to_string(k) + " steps");
        const ScreenBuffer& screen = seen[static_cast<std::size_t>(k)].screen;
        EXPECT_EQ(GameScreenText(screen).bonus(), std::optional(100 - 10 * k));
        if (k > 0) {
            EXPECT_NEAR(seen[static_cast<std::size_t>(k)].tick, 73 + 18 * (k - 1), 1e-6);
            EXPECT_EQ(textAt(screen, 19, 43, 5), "  " + std::to_string(100 - 10 * k) + " ");
            EXPECT_EQ(screen.at(19, 45).foreground(), 4);
        }
        for (int block = 1; block <= 10; ++block) {
            if (block > 10 - k) {
                EXPECT_TRUE(blockErased(screen, block)) << "block " << block;
            } else {
                EXPECT_TRUE(blockStands(screen, block)) << "block " << block;
            }
        }
    }

    // The tenth step erases block 1 and the question ends as a time-out.
    ASSERT_EQ(run.player.boxes().size(), 1u);
    const ScreenBuffer& box = run.player.boxes()[0];
    for (int block = 1; block <= 10; ++block) {
        EXPECT_TRUE(blockErased(box, block)) << "block " << block;
    }
    EXPECT_EQ(textAt(box, 6, 16, 42), layout::kTimeExpiredLine);
    EXPECT_EQ(run.session.game.freeMisses, 2);
    EXPECT_EQ(run.session.game.questionNumber, 2);
    EXPECT_EQ(run.session.game.score, 0);
    EXPECT_EQ(run.session.game.missKind, MissKind::incorrect);
}

struct LateAnswer {
    int steps;
    float earned;
    int color; // of "CORRECT"
};

void PrintTo(const LateAnswer& c, std::ostream* os) {
    *os << c.steps << "_steps";
}

class AnswerAfterSteps : public ::testing::TestWithParam<LateAnswer> {};

TEST_P(AnswerAfterSteps, EarnsTheBonusLeftAndShowsCorrectInTheCountdownsColour) {
    const LateAnswer c = GetParam();
    GameRun run;
    run.player.plan = [&](int) { return Move{Move::correct, c.steps}; };
    run.player.boxKey = [](int) { return std::string("q"); };

    EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::programEnd);

    const GameState& game = run.session.game;
    EXPECT_EQ(game.score, c.earned);
    EXPECT_EQ(game.correctCount, 1);
    EXPECT_EQ(game.questionNumber, 2);
    EXPECT_EQ(game.freeMisses, 3);

    ASSERT_EQ(run.player.boxes().size(), 1u);
    const ScreenBuffer& box = run.player.boxes()[0];
    EXPECT_EQ(textAt(box, 6, 2, 77), std::string(35, ' ') + "CORRECT" + std::string(35, ' '));
    for (int column = 37; column <= 43; ++column) {
        EXPECT_EQ(box.at(6, column).foreground(), c.color) << "column " << column;
        EXPECT_FALSE(box.at(6, column).blinking());
    }

    // The six tones of a correct answer follow the countdown's steps.
    const auto& tones = run.platform.tones();
    ASSERT_EQ(tones.size(), 1u + static_cast<std::size_t>(c.steps) + 6u);
    const int expected[] = {680, 480, 580, 600, 620, 640};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& tone = tones[tones.size() - 6 + i];
        EXPECT_EQ(tone.hertz, expected[i]);
        EXPECT_NEAR(tone.durationTicks, 1, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, AnswerAfterSteps,
                         ::testing::Values(LateAnswer{0, 100, 1}, LateAnswer{1, 90, 4},
                                           LateAnswer{3, 70, 4}, LateAnswer{9, 10, 4}));

TEST(AnswerCountdown, KeysTypedWhileTheQuestionIsDrawnAreAnsweredOnTheFirstPass) {
    for (const std::string digit : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(digit);
        VirtualRun run;
        fillWithFixtures(run.session.bank);
        run.session.round.slot = 7;
        // Typed ahead: keys that mean nothing, then the answer.
        run.platform.typeAt(0, "x9\r" + digit);
        presentQuestion(run.session);
        const AnswerResult result = awaitAnswer(run.session);
        const bool right = run.session.round.answerPositions[0] == std::stof(digit);
        EXPECT_EQ(result, right ? AnswerResult::correct : AnswerResult::wrong);
        EXPECT_EQ(run.session.round.bonus, 100);
        EXPECT_EQ(run.session.round.countdownSteps, 0);
        EXPECT_EQ(run.platform.tick(), 0); // nothing was waited for
    }
}

struct QuitCase {
    std::string key;
    int afterSteps;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.key << "_after_" << c.afterSteps << "_steps";
}

class QuitDuringQuestion : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitDuringQuestion, ReturnsToTheMenuWithTheCountdownStopped) {
    const QuitCase c = GetParam();
    GameRun run;
    run.player.plan = [&](int) { return Move{Move::quit, c.afterSteps, c.key}; };

    EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::mainMenu);
    EXPECT_FALSE(run.console.timerIsOn());
    EXPECT_TRUE(run.player.boxes().empty());
    EXPECT_EQ(run.session.game.questionNumber, 1);
    EXPECT_EQ(run.session.game.freeMisses, 3);
    EXPECT_EQ(run.session.game.score, 0);

    // Nothing of the countdown goes on afterwards: no tone and no block erased.
    const std::size_t tonesBefore = run.platform.tones().size();
    const ScreenBuffer screenBefore = run.console.screen();
    run.platform.typeAt(run.platform.tick() + 400, " ");
    while (run.console.readKey().empty()) {
        run.console.pollEvents();
    }
    EXPECT_EQ(run.platform.tones().size(), tonesBefore);
    EXPECT_EQ(run.console.screen(), screenBefore);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitDuringQuestion,
                         ::testing::Values(QuitCase{"q", 0}, QuitCase{"Q", 2}, QuitCase{"q", 9}));

} // namespace
} // namespace vantaborne::testing::gameplay
