#pragma once
// A game from its start to its endings: the game state, the question order, the game screen,
// the question with its countdown, the outcomes and the endings.

#include "session/screen.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace vantaborne {

// What a game keeps between its questions, and what one question keeps while it is asked.
// Numeric values are single-precision, as the high-score table's points are, and compared
// exactly.

// The reason the next miss is given: a wrong key, or the answer time running out.
enum class MissKind { incorrect, timeExpired };

struct GameState {
    float score = 0;
    float freeMisses = 0;
    float questionNumber = 0;
    float correctCount = 0;
    // Entry p (1 to 100) is the bank slot of the p-th question; entry 0 is not used.
    std::array<float, 101> questionOrder{};

    // These two live for the whole run and are not reset by a new game.
    int spinnerIndex = 0;
    MissKind missKind = MissKind::incorrect;

    // How many times as long this game's time limits are (1: the standard game), fixed when it
    // starts: its countdown, and the table its score goes into.
    int timeFactor = 1;
};

struct QuestionRound {
    float slot = 0;
    float countdownSteps = 0;
    float barErased = 0;
    float bonus = 0;
    bool rearmPending = false;
    // The countdown has taken its last step: the wait for the answer ends as a time-out.
    bool timeUp = false;
    // Display positions 1 to 4 of answers 1 to 4.
    std::array<float, 4> answerPositions{};
};

// Starts a game: clears the screen, draws the frame and asks the first question.
Screen startGame(Session& session);

// The start of a game, the cycle every question goes through, and the random drawing of the
// bank slot each question is asked from.

// One question from the status panel to its outcome; returns where the game goes next.
Screen beginQuestion(Session& session);

// Picks at random a bank slot not yet asked in this game into questionOrder at
// questionNumber, turning the spinner once per attempt. When every question has been asked it
// picks nothing and returns the ending to hand over to.
std::optional<Screen> pickQuestionSlot(Session& session);

// The game screen: the double-line frame drawn once per game, and the status panel at the top
// (labels, the arrow bar the countdown eats, and the four values) drawn for every question.

struct Session;

// The frame: rows 1, 5 and 23 and the sides, in the colours the display mode chooses.
void drawGameFrame(Session& session);
// The four labels and the full arrow bar of ten coloured blocks on row 4.
void drawStatusPanel(Session& session);
// Score, free misses, question number and correct count beside their labels.
void drawStatusValues(Session& session);

// Showing a question: the category sliding in on row 6, the centred question lines, the four
// answers dealt to random positions, the bonus and the prompt.

class Console;

// moveCursor to the centred column of `row`, then printLine. An empty text only ends the line.
void printCentred(Console& console, int row, std::string_view text);

// Draws the question in the round's slot and deals its answers to answerPositions.
void presentQuestion(Session& session);

// Waiting for the answer key while the bonus counts down: the first step 4 seconds after the
// prompt, then one a second, each eating a block of the arrow bar with a rising tone. A game
// with longer time limits takes its timeFactor times as long for each (8 and 2 seconds at 2).

// How the wait for an answer ended.
enum class AnswerResult { correct, wrong, timeExpired, quit };

// The input loop: reads keys until one of 1 to 4, "q" or "Q" arrives or the bonus runs out.
AnswerResult awaitAnswer(Session& session);

// One step of the countdown, run by the timer: erases a block, sounds its tone and lowers the
// bonus by 10; the step that brings it to 0 ends the wait as a time-out.
void countdownStep(Session& session);

// What an answer leads to: the score and free misses, the outcome's texts and tones, and the
// "Press Any Key..." box between questions.

// A correct key: the tones, the "CORRECT" slide, the bonus added, a free miss every tenth
// correct answer up to the ninetieth, the remark lines, then the box.
Screen answerCorrect(Session& session);

// A wrong key or a time-out: the falling sweep, the miss line, one free miss fewer; the miss
// that uses up the last free miss ends the game, any other goes on to the box.
Screen answerMissed(Session& session);

// The box: waits for a key; "q" or "Q" ends the program, any other clears the play area and
// goes on to the next question.
Screen pressAnyKeyBox(Session& session);

// The four ways out of a game: quitting while a question waits, quitting at the box, the last
// free miss used up, and every question answered.

// "q" while a question waits: the countdown stops and the main menu is drawn afresh.
Screen quitDuringQuestion(Session& session);

// "q" at the "Press Any Key..." box: the program ends, the screen left as it stands.
Screen quitAtBox(Session& session);

// The miss that used the last free miss: straight on to the high-score screen.
Screen missesUsedUp(Session& session);

// All 100 questions answered: a rising fanfare, the congratulations box and a key, then the
// high-score screen.
Screen allQuestionsAnswered(Session& session);

} // namespace vantaborne
