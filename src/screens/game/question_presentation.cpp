// A question on the screen: the category's slide, the question and its dealt answers, and the
// wait for the answer while the bonus counts down.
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

// The first column the right-hand copy of a category starts from; the two copies close in
// one column a step, so the distance between them is kept even.
int categoryStartRight(int length) {
    return length % 2 == 0 ? 78 - length : 77 - length;
}

// Two copies of the category slide toward each other on row 6, a pause a step, then the
// trails they leave are wiped from the edges inward without pauses and the category is
// written once where they met.
void slideInCategory(Console& console, std::string_view category) {
    const int length = static_cast<int>(category.size());
    int left = kOutcomeFirstColumn;
    int right = categoryStartRight(length);
    console.playTone(680, 1);
    console.setColor(1);
    while (left < right) {
        console.printLineAt(kOutcomeRow, left, category);
        console.printLineAt(kOutcomeRow, right, category);
        ++left;
        --right;
        console.animationPause();
    }
    const int meeting = left;

    int a = kOutcomeFirstColumn;
    int b = kOutcomeLastColumn;
    do {
        console.printLineAt(kOutcomeRow, a, " ");
        console.printLineAt(kOutcomeRow, b, " ");
        ++a;
        --b;
    } while (a <= meeting);

    console.setColor(9);
    console.printLineAt(kOutcomeRow, meeting, std::string(category) + "   ");
}

// One random pick of a display position: 1 to 4.
float pickPosition(Console& console) {
    return std::floor(console.randomUnit() * 4.0f) + 1.0f;
}

// Gives answers 1 to 4 distinct positions; a pick equal to an earlier answer's is picked again.
void dealAnswers(Console& console, std::array<float, 4>& positions) {
    for (std::size_t answer = 0; answer < positions.size(); ++answer) {
        bool clash = true;
        while (clash) {
            positions[answer] = pickPosition(console);
            clash = false;
            for (std::size_t earlier = 0; earlier < answer; ++earlier) {
                if (positions[earlier] == positions[answer]) {
                    clash = true;
                }
            }
        }
    }
}

} // namespace

void printCentred(Console& console, int row, std::string_view text) {
    console.printLineAt(row, centredColumn(text), text);
}

void presentQuestion(Session& session) {
    Console& console = session.console;
    QuestionRound& round = session.round;
    const Question& question = session.bank.slot(static_cast<int>(round.slot));

    slideInCategory(console, question.category);

    console.setColor(15);
    printCentred(console, kQuestionRow1, question.questionLine1);
    console.setColor(15);
    printCentred(console, kQuestionRow2, question.questionLine2);

    dealAnswers(console, round.answerPositions);
    for (std::size_t answer = 0; answer < question.answers.size(); ++answer) {
        const int position = static_cast<int>(round.answerPositions[answer]);
        console.moveCursor(kFirstAnswerRow - 1 + position, kAnswerColumn);
        console.setColor(1);
        console.printText(std::to_string(position) + ". ");
        console.setColor(4);
        console.printLine(question.answers[answer]);
    }

    console.setColor(4);
    round.bonus = 100;
    console.moveCursor(kBonusRow, kBonusColumn);
    console.printText("BONUS = ");
    console.printNumber(round.bonus);

    console.setColor(9);
    console.printLineAt(kPromptRow, kPromptColumn, "Enter Answer (1-4)?");
    console.moveCursor(kPromptRow, kQuitColumn);
    console.setColor(1);
    console.printLine("(Q)uit");
    words::describeQuestion(console, question, round);
}

namespace {

// Arms the timer: 4 seconds before the first step of a question, 1 second before each later
// one, each as many times as long as the game's time setting makes it (once in the standard
// game). Attaching the handler restarts the countdown at the full interval.
void armCountdown(Session& session) {
    Console& console = session.console;
    const Console::Handler step = [&session] { countdownStep(session); };
    const int factor = session.game.timeFactor;
    console.timerOn();
    console.setTimerHandler(1 * factor, step);
    if (session.round.countdownSteps == 0) {
        console.timerOff();
        console.timerOn();
        console.setTimerHandler(4 * factor, step);
    }
    session.round.rearmPending = false;
}

bool isAnswerKey(const std::string& key) {
    return key.size() == 1 && key[0] >= '1' && key[0] <= '4';
}

} // namespace

AnswerResult awaitAnswer(Session& session) {
    Console& console = session.console;
    QuestionRound& round = session.round;
    round.timeUp = false;
    armCountdown(session);
    for (;;) {
        const std::string key = console.readKey();
        if (key == "q" || key == "Q") {
            return AnswerResult::quit;
        }
        if (isAnswerKey(key)) {
            const auto digit = static_cast<float>(key[0] - '0');
            return digit == round.answerPositions[0] ? AnswerResult::correct : AnswerResult::wrong;
        }
        // Every other key is ignored. A countdown step that has fallen due runs here.
        console.pollEvents();
        if (round.timeUp) {
            return AnswerResult::timeExpired;
        }
        if (round.rearmPending) {
            armCountdown(session);
        }
    }
}

void countdownStep(Session& session) {
    Console& console = session.console;
    QuestionRound& round = session.round;
    round.countdownSteps = round.countdownSteps + 1;
    console.moveCursor(kArrowBarRow, static_cast<int>(kArrowBarEnd - round.barErased));
    console.printLine("     ");
    console.playTone(static_cast<int>(780 + 10 * round.barErased), 1);
    round.barErased = round.barErased + 5;
    round.bonus = round.bonus - 10;
    if (round.bonus == 0) {
        session.game.missKind = MissKind::timeExpired;
        round.timeUp = true;
        return;
    }
    console.setColor(4);
    console.moveCursor(kBonusRow, kBonusValueColumn);
    console.printNumber(round.bonus);
    words::describeBonus(console, round.bonus);
    console.timerOff();
    round.rearmPending = true;
}

} // namespace vantaborne
