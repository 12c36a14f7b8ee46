/*
 * Starts a game and carries each question from the draw of its slot to the outcome of its answer.
 * startGame resets the counters and hands over to beginQuestion, which is entered anew for every
 * question. The state in session.game lasts the whole game, while session.round is rebuilt for
 * each question. Slots are drawn at random and redrawn on a repeat, with questionOrder recording
 * those already used.
 */
#include "game/game.hpp"
#include "game/game_layout.hpp"
#include "session/session.hpp"
#include "words/screen_words.hpp"

#include <cmath>
#include <cstddef>
#include <string>

namespace vantaborne {

using namespace game_layout;

namespace {

// Also the number of slots the draw below chooses from; more questions than slots would leave it
// without an unused one.
constexpr float kLastQuestion = 100;

// The spinner's character for index 1 to 8: "/", "─", "\", "│", twice round.
std::string spinnerCharacter(int spinnerIndex) {
    static constexpr char kSpinner[] = {'/', '\xC4', '\\', '\xB3'};
    // Index 1 gives entry 0 and index 5 gives (5 - 1) % 4 = 0 again, so both show "/".
    return std::string(1, kSpinner[static_cast<std::size_t>((spinnerIndex - 1) % 4)]);
}

} // namespace

Screen startGame(Session& session) {
    Console& console = session.console;
    GameState& game = session.game;
    console.setColor(1, 0);
    game.score = 0;
    game.correctCount = 0;
    // Copied once, so the countdown and the high-score table keep to the setting this game began
    // with.
    game.timeFactor = session.timeFactor;
    console.clearScreen();
    drawGameFrame(session);
    words::describeGameScreen(console);
    game.freeMisses = 3;
    game.questionNumber = 1;
    return Screen::next(beginQuestion);
}

// Returns nothing when a fresh slot stands in questionOrder at the current question number, or the
// ending screen when no question is left.
std::optional<Screen> pickQuestionSlot(Session& session) {
    Console& console = session.console;
    GameState& game = session.game;
    for (;;) {
        game.spinnerIndex = game.spinnerIndex + 1;
        if (game.spinnerIndex == 9) {
            game.spinnerIndex = 1;
        }
        console.setColor(15);
        console.moveCursor(kSpinnerRow, kSpinnerColumn);
        console.printText("One Moment... ");
        console.printLine(spinnerCharacter(game.spinnerIndex));
        words::describeWaitingForSlot(console);

        // Tested before the draw: at question 101 all 100 slots are used, and the loop would never
        // find a new one.
        if (game.questionNumber == kLastQuestion + 1) {
            return Screen::next(allQuestionsAnswered);
        }

        // Scales to a whole number from 1 up: 0 gives 1, 0.425 gives 43 and 0.999 gives 100.
        const float candidate = std::floor(console.randomUnit() * 100.0f) + 1.0f;
        const auto position = static_cast<std::size_t>(game.questionNumber);
        // Stored before it is checked; a repeat is simply overwritten by the next attempt.
        game.questionOrder[position] = candidate;

        // A plain linear scan of the questions asked so far; a repeat means another attempt.
        bool askedBefore = false;
        // Reads only entries below the current one, so leftovers from an earlier game do no harm.
        // For question 1 it reads none.
        for (std::size_t earlier = 1; earlier < position; ++earlier) {
            if (game.questionOrder[earlier] == candidate) {
                askedBefore = true;
                break;
            }
        }
        if (!askedBefore) {
            return std::nullopt;
        }
    }
}

Screen beginQuestion(Session& session) {
    Console& console = session.console;
    GameState& game = session.game;
    QuestionRound& round = session.round;

    round = QuestionRound{}; // barErased and the rest start afresh
    drawStatusPanel(session);
    console.randomize(console.secondsSinceMidnight());
    drawStatusValues(session);
    if (const std::optional<Screen> ending = pickQuestionSlot(session)) {
        return *ending;
    }
    console.moveCursor(kSpinnerRow, kSpinnerColumn);
    // Covers the 15 characters of the waiting message and its spinner.
    console.printLine(std::string(25, ' '));
    words::describeSlotDrawn(console);
    round.countdownSteps = 0;
    round.slot = game.questionOrder[static_cast<std::size_t>(game.questionNumber)];

    // Must come before awaitAnswer, which compares the key with the answer positions dealt here
    // and counts down the bonus set here.
    presentQuestion(session);
    switch (awaitAnswer(session)) {
    case AnswerResult::correct:
        return answerCorrect(session);
    case AnswerResult::wrong:
    case AnswerResult::timeExpired:
        return answerMissed(session);
    case AnswerResult::quit:
        break;
    }
    return quitDuringQuestion(session);
}

} // namespace vantaborne
