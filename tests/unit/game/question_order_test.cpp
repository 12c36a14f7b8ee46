// The start of a game and the drawing of each question's bank slot with its spinner.

#include "console/random_generator.hpp"
#include "game/game.hpp"
#include "session/session.hpp"
#include "unit/game/game_fixture.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace vantaborne::testing::gameplay {
namespace {

// The slot a draw of the generator gives: 1 to 100.
int slotDrawn(RandomGenerator& random) {
    // A draw of 0.365 becomes 36.5, then 36, then slot 37. The replicas below foretell the game's
    // picks with this, so it has to agree with the sum pickQuestionSlot does.
    return static_cast<int>(std::floor(random.randomUnit() * 100.0f)) + 1;
}

// The fixed text is 14 characters long, so the spinner character stands in column 49, the last one
// the loop looks at.
void expectSpinnerLine(const ScreenBuffer& screen, char spinner) {
    EXPECT_EQ(textAt(screen, 10, 35, 15), std::string("One Moment... ") + spinner);
    for (int column = 35; column <= 49; ++column) {
        EXPECT_EQ(screen.at(10, column).foreground(), 15) << "column " << column;
    }
}

TEST(PickQuestionSlot, TheSpinnerTurnsOneCharacterPerAttemptAndWrapsAfterEight) {
    VirtualRun run;
    GameState& game = run.session.game;
    // Four shapes shown twice make the cycle of eight; the ninth and tenth entries begin it again.
    const char expected[] = {'/', '\xC4', '\\', '\xB3', '/', '\xC4', '\\', '\xB3', '/', '\xC4'};
    for (int attempt = 0; attempt < 10; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt + 1));
        // Setting the number back keeps each call to a single attempt. With a later question a
        // rejected draw would turn the spinner more than once per call.
        game.questionNumber = 1; // the first question takes its first candidate
        EXPECT_FALSE(pickQuestionSlot(run.session).has_value());
        EXPECT_EQ(game.spinnerIndex, attempt % 8 + 1);
        expectSpinnerLine(run.console.screen(), expected[attempt]);
    }
}

TEST(PickQuestionSlot, TheFirstQuestionTakesItsFirstCandidateWhateverAnEarlierGameLeft) {
    VirtualRun run;
    GameState& game = run.session.game;
    // A generator of the same kind, given the same seed from the same fresh state, makes the draws
    // the console's generator will make, which tells the test the candidate beforehand.
    RandomGenerator replica;
    replica.randomize(777.25);
    const int candidate = slotDrawn(replica);
    // Every entry holds the coming candidate, so a scan that looked at any of them would reject it
    // and turn the spinner a second time.
    game.questionOrder.fill(static_cast<float>(candidate)); // the last game's order
    game.questionNumber = 1;
    run.console.randomize(777.25);

    EXPECT_FALSE(pickQuestionSlot(run.session).has_value());
    EXPECT_EQ(game.questionOrder[1], candidate);
    EXPECT_EQ(game.spinnerIndex, 1);
}

TEST(PickQuestionSlot, TheLastQuestionPicksUntilTheOneSlotLeftComesUp) {
    for (const int left : {1, 37, 100}) {
        SCOPED_TRACE("slot left " + std::to_string(left));
        VirtualRun run;
        GameState& game = run.session.game;
        std::size_t p = 1;
        for (int slot = 1; slot <= 100; ++slot) {
            if (slot != left) {
                // Fills entries 1 to 99 in step with the question numbers and leaves entry 0
                // alone, so that only one slot is free for question 100.
                game.questionOrder[p++] = static_cast<float>(slot);
            }
        }
        game.questionNumber = 100;
        game.spinnerIndex = 3;
        run.console.randomize(45296.37);

        RandomGenerator replica;
        replica.randomize(45296.37);
        // Starts at 1 because the accepted draw is an attempt too; the loop adds one for each
        // rejected draw.
        int attempts = 1;
        while (slotDrawn(replica) != left) {
            ++attempts;
        }
        ASSERT_GT(attempts, 1); // the scan rejected something

        EXPECT_FALSE(pickQuestionSlot(run.session).has_value());
        EXPECT_EQ(game.questionOrder[100], left);
        // Each attempt moves the index one on, from 8 back to 1. Starting at 3, one attempt gives
        // 4 and six attempts give 1.
        EXPECT_EQ(game.spinnerIndex, (3 + attempts - 1) % 8 + 1);
        // The generator stopped at the accepted draw.
        EXPECT_EQ(run.console.randomUnit(), replica.randomUnit());
    }
}

TEST(PickQuestionSlot, AfterTheHundredthQuestionItTurnsTheSpinnerOnceAndHandsOverToTheEnding) {
    VirtualRun run;
    GameState& game = run.session.game;
    game.questionNumber = 101;
    game.spinnerIndex = 8;
    // The order has entries 0 to 100, so question 101 has no place in it; the copy shows later
    // that nothing was written.
    const std::array<float, 101> order = game.questionOrder;
    run.console.randomize(100.5);
    RandomGenerator replica;
    replica.randomize(100.5);

    const std::optional<Screen> ending = pickQuestionSlot(run.session);

    ASSERT_TRUE(ending.has_value());
    // Only the procedure to run next is compared; the ending itself is not run here.
    EXPECT_EQ(ending->procedure(), &allQuestionsAnswered);
    EXPECT_EQ(game.spinnerIndex, 1);
    expectSpinnerLine(run.console.screen(), '/');
    EXPECT_EQ(game.questionOrder, order);
    EXPECT_EQ(run.console.randomUnit(), replica.randomUnit()); // nothing was drawn
}

TEST(StartGame, StartsAfreshButKeepsTheSpinnerAndReseedsFromTheClock) {
    GameRun run;
    GameState& game = run.session.game;
    game = GameState{500, 1, 9, 5, {}, 5, MissKind::incorrect}; // an earlier game's end
    // Colours and text that a cleared screen cannot have, so that the blank cells checked at the
    // end prove the clearing.
    run.console.setColor(14, 2);
    for (int row = 1; row <= 24; ++row) {
        run.console.moveCursor(row, 1);
        run.console.printText(std::string(80, '#'));
    }
    run.console.randomize(1234.5); // whatever the generator did before
    run.console.randomUnit();
    // Quitting at the first question leaves the state as the start of the game and one pick made
    // it.
    run.player.plan = [](int) { return Move{Move::quit}; };

    EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::mainMenu);

    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.correctCount, 0);
    EXPECT_EQ(game.freeMisses, 3);
    EXPECT_EQ(game.questionNumber, 1);
    // One turn on from the 5 the earlier game left, since the first question needs a single
    // attempt.
    EXPECT_EQ(game.spinnerIndex, 6);

    // Reseeded with the clock, 12:00:00.00, when the question began (the seed replaces the
    // state's upper bits only, so the history counts too).
    RandomGenerator replica;
    replica.randomize(1234.5);
    replica.randomUnit();
    // Copied after the shared history but before the seed, this one draws what a game that forgot
    // to reseed would draw.
    RandomGenerator unseeded = replica;
    replica.randomize(43200.0);
    const int expected = slotDrawn(replica);
    // Were the two slots equal, the next check would pass with or without reseeding.
    ASSERT_NE(slotDrawn(unseeded), expected);
    EXPECT_EQ(game.questionOrder[1], expected);
    ASSERT_EQ(run.player.slotsAsked().size(), 1u);
    EXPECT_EQ(run.player.slotsAsked()[0], game.questionOrder[1]);

    // The whole screen was cleared to blue on black first: row 24 is blank.
    const ScreenBuffer& screen = run.console.screen();
    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(screen.at(24, column), (Cell{' ', 0x01})) << "column " << column;
    }
    // String positions count from 0, so this is columns 35 to 59, which take in the whole spinner
    // line.
    EXPECT_EQ(rowText(screen, 10).substr(34, 25), std::string(25, ' ')); // spinner erased
}

TEST(BeginQuestion, ReseedsFromTheClockBeforeEveryQuestionNotOnlyTheFirst) {
    GameRun run;
    GameState& game = run.session.game;
    // The test enters at beginQuestion and so passes by startGame, which would have set these two.
    game.freeMisses = 3;
    game.questionNumber = 2;
    run.platform.typeAt(100, "x"); // some seconds into the game
    // Waiting for the key moves the clock off the starting time, so the seed differs from the one
    // a first question would get.
    run.console.readChar();
    run.console.randomize(1234.5); // what the first question left
    run.console.randomUnit();
    run.player.plan = [](int) { return Move{Move::quit}; };

    RandomGenerator replica;
    replica.randomize(1234.5);
    replica.randomUnit();
    RandomGenerator unseeded = replica;
    // Reads the same clock that beginQuestion will read, so nothing that lets time pass may come
    // between here and the run.
    replica.randomize(run.console.secondsSinceMidnight());
    const int expected = slotDrawn(replica);
    const int withoutSeed = slotDrawn(unseeded);
    ASSERT_NE(withoutSeed, expected);
    int askedFirst = 1; // neither of the two
    // Were the expected slot already asked, it would be rejected; were the unseeded one asked, a
    // missing reseed would go on to a further draw that might match by chance. With those two at 1
    // and 2 this stops at 3.
    while (askedFirst == expected || askedFirst == withoutSeed) {
        ++askedFirst;
    }
    game.questionOrder[1] = static_cast<float>(askedFirst);

    EXPECT_EQ(runGame(run.session, Screen::next(beginQuestion)), GameExit::mainMenu);
    EXPECT_EQ(game.questionOrder[2], expected);
}

} // namespace
} // namespace vantaborne::testing::gameplay
