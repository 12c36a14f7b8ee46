// The test kit's screen reader against screens the game itself draws on the virtual platform:
// every field it reads at every wait of a game is held against the game's own state.

#include "formats/text_encoding.hpp"
#include "game/game.hpp"
#include "highscores/high_scores.hpp"
#include "shell/shell.hpp"
#include "support/game_screen_reader.hpp"
#include "unit/game/game_fixture.hpp"
#include "unit/highscores/high_score_fixture.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vantaborne::testing {
namespace {

using gameplay::GameExit;
using gameplay::GameRun;
using gameplay::runGame;

// The screen as a terminal capture gives it: UTF-8, a line a row, trailing blanks dropped.
std::string capture(const ScreenBuffer& screen) {
    std::string text;
    for (int row = 1; row <= kRows; ++row) {
        std::string line;
        for (const Cell& cell : screen.row(row)) {
            line += cp437::toUtf8(cell.character);
        }
        text += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
    return text;
}

// The rows of a screen read from its buffer and from its capture are the same.
void expectSameScreens(const GameScreenText& a, const GameScreenText& b) {
    for (int row = 1; row <= kRows; ++row) {
        ASSERT_EQ(a.row(row), b.row(row)) << "row " << row;
    }
}

// A game of 25 questions: question 3 answered wrong, question 7 left to run out, question 12
// answered after four countdown steps, every other answered right at once. The player types
// from the game's own record of where the right answer went, never from the screen, and at
// every wait for an answer the reader must agree with the game's state.
TEST(GameScreenReader, ReadsEveryFieldOfAGameAsTheGameHoldsIt) {
    GameRun run;
    const CribSheet crib(run.session.bank);
    int questionWaits = 0;
    int boxes = 0;
    int freeMissBoxes = 0;
    int asked = 0;        // the question last seen waiting
    int lastAnswered = 0; // the question last typed at
    run.platform.setIdleHandler([&](VirtualPlatform& platform) {
        const ScreenBuffer& buffer = platform.shownScreen();
        const GameScreenText screen(buffer);
        expectSameScreens(screen, GameScreenText::fromUtf8(capture(buffer)));
        const GameState& game = run.session.game;
        const QuestionRound& round = run.session.round;
        const int number = static_cast<int>(game.questionNumber);
        if (screen.pressAnyKeyBoxShown()) {
            SCOPED_TRACE("the box after question " + std::to_string(asked));
            ++boxes;
            EXPECT_EQ(screen.shown(), Shown::box);
            const bool right = asked != 3 && asked != 7;
            if (!right) {
                EXPECT_EQ(screen.text(layout::kMissLine),
                          asked == 3 ? layout::kIncorrectLine : layout::kTimeExpiredLine);
            }
            EXPECT_EQ(trimmed(screen.text(layout::kOutcomeRow)) == "CORRECT", right);
            const bool earned = right && static_cast<int>(game.correctCount) % 10 == 0;
            EXPECT_EQ(screen.freeMissShown(), earned);
            freeMissBoxes += earned ? 1 : 0;
            platform.type(asked == 25 ? "q" : " ");
            return;
        }
        // Only a question that waits for its answer; its outcome is drawn after the state
        // has moved on.
        if (!screen.promptShown() || round.timeUp || number == lastAnswered ||
            screen.questionNumber() != number) {
            return;
        }
        ++questionWaits;
        asked = number;
        EXPECT_EQ(screen.shown(), Shown::question);
        EXPECT_EQ(screen.score(), static_cast<int>(game.score));
        EXPECT_EQ(screen.freeMisses(), static_cast<int>(game.freeMisses));
        EXPECT_EQ(screen.correctCount(), static_cast<int>(game.correctCount));
        EXPECT_EQ(screen.bonus(), static_cast<int>(round.bonus));
        EXPECT_EQ(screen.arrowMarks(), 50 - static_cast<int>(round.barErased));

        const int slot = static_cast<int>(round.slot);
        const Question& question = run.session.bank.slot(slot);
        EXPECT_EQ(screen.questionLine(1), trimmed(question.questionLine1));
        EXPECT_EQ(screen.questionLine(2), trimmed(question.questionLine2));
        for (std::size_t answer = 0; answer < 4; ++answer) {
            const int position = static_cast<int>(round.answerPositions[answer]);
            EXPECT_EQ(screen.answerAt(position), question.answers[answer]);
            EXPECT_EQ(screen.positionShowing(question.answers[answer]), position);
        }
        EXPECT_EQ(crib.slotShown(screen), slot);
        const int right = static_cast<int>(round.answerPositions[0]);
        EXPECT_EQ(crib.rightPosition(screen), right);

        if (number == 7 || (number == 12 && round.bonus > 60)) {
            return;
        }
        lastAnswered = number;
        platform.type(std::to_string(number == 3 ? right % 4 + 1 : right));
    });

    EXPECT_EQ(runGame(run.session, run.enterThroughMenu()), GameExit::programEnd);
    EXPECT_GE(questionWaits, 25 + 9 + 4); // question 7 waits at every step, 12 at four
    EXPECT_EQ(boxes, 25);
    EXPECT_EQ(freeMissBoxes, 2);
    EXPECT_GE(run.session.game.score, 1000); // the score was read with four digits
}

// The screens a game hands over to, each told apart from the others.
TEST(GameScreenReader, TellsTheScreensAroundAGameApart) {
    VirtualRun menu;
    std::optional<Shown> atMenu;
    menu.platform.setIdleHandler([&](VirtualPlatform& platform) {
        atMenu = GameScreenText(platform.shownScreen()).shown();
        platform.type("q");
    });
    showMainMenu(menu.session);
    EXPECT_EQ(atMenu, Shown::menu);

    GameRun all;
    all.player.congratulationsKey = " ";
    EXPECT_EQ(runGame(all.session, all.enterThroughMenu()), GameExit::highScores);
    ASSERT_TRUE(all.player.congratulations());
    EXPECT_EQ(GameScreenText(*all.player.congratulations()).shown(), Shown::congratulations);

    // A game of 12 questions with 9 right and 1234 points: the name entry, then the table.
    highscore_testing::HighScoreVisit visit;
    GameState& game = visit.run.session.game;
    game.questionNumber = 13;
    game.correctCount = 9;
    game.score = 1234;
    std::vector<Shown> seen;
    visit.run.platform.setIdleHandler([&](VirtualPlatform& platform) {
        const GameScreenText screen(platform.shownScreen());
        seen.push_back(screen.shown());
        EXPECT_EQ(screen.number(layout::kQuestionsAnswered), 12);
        EXPECT_EQ(screen.number(layout::kQuestionsCorrect), 9);
        EXPECT_EQ(screen.number(layout::kFinalScore), 1234);
        platform.type(seen.back() == Shown::nameEntry ? "Ann\r" : " ");
    });
    showHighScores(visit.run.session);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), Shown::nameEntry);
    EXPECT_EQ(seen.back(), Shown::highScores);
}

// A capture is read cell for cell in code page 437, whatever it leaves out.
TEST(GameScreenReader, ReadsACaptureWithShortRowsAndStrangeCharactersAsTheScreenHoldsIt) {
    const GameScreenText screen = GameScreenText::fromUtf8("a\xE2\x96\xBA\xC3\xA9" // a►é
                                                           "\xE2\x82\xAC\x01\n"    // € has none
                                                           "\n"
                                                           "   7");
    EXPECT_EQ(screen.text(1, 1, 6), "a\x10\x82?\x01 ");
    EXPECT_EQ(screen.row(2), std::string(kColumns, ' '));
    EXPECT_EQ(screen.number({3, 1, 5}), 7);
    EXPECT_EQ(screen.row(kRows), std::string(kColumns, ' '));
    EXPECT_EQ(screen.number({3, 1, 3}), std::nullopt);
    EXPECT_EQ(screen.number({1, 1, 3}), std::nullopt);
    EXPECT_EQ(screen.text(1, 79, 5), "  ");
}

} // namespace
} // namespace vantaborne::testing
