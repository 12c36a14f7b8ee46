#include "game/answer_timer.hpp"

#include "session/session.hpp"

#include <string>

namespace vantaborne {

namespace {

// Arms the timer: 4 seconds before the first step of a question, 1 second before each later
// one. Attaching the handler restarts the countdown at the full interval.
void armCountdown(Session& session) {
    Console& console = session.console;
    const Console::Handler step = [&session] { countdownStep(session); };
    console.timerOn();
    console.setTimerHandler(1, step);
    if (session.round.countdownSteps == 0) {
        console.timerOff();
        console.timerOn();
        console.setTimerHandler(4, step);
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
    console.moveCursor(4, static_cast<int>(60 - round.barErased));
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
    console.moveCursor(19, 44);
    console.printNumber(round.bonus);
    console.timerOff();
    round.rearmPending = true;
}

} // namespace vantaborne
