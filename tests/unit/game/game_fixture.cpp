/*
 * Plays whole games against a virtual platform, with a scripted player who works only from the
 * screen shown. runGame passes control from screen to screen, and whenever the platform idles,
 * look reads the display and types the reply that the test's plan or box key calls for. What the
 * player saw is kept for the test to check afterwards.
 */
#include "unit/game/game_fixture.hpp"

#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"

#include <stdexcept>
#include <string>

namespace vantaborne::testing::gameplay {

Question fixtureQuestion(int slot) {
    const std::string k = std::to_string(slot);
    Question q;
    q.category = "TOPIC " + k;
    q.questionLine1 = "Which answer belongs to fixture question " + k + "?";
    if (slot % 2 == 1) {
        q.questionLine2 = "It is the first of the four for " + k + ".";
    }
    q.answers = {"Right for " + k, "Wrong one for " + k, "Wrong two for " + k,
                 "Wrong three for " + k};
    // Slot 3 has no remark, slot 4 only the first line, slot 5 both.
    if (slot % 3 != 0) {
        q.remarkLine1 = "Remark on " + k;
    }
    if (slot % 3 == 2) {
        q.remarkLine2 = "More about question " + k + " here";
    }
    return q;
}

void fillWithFixtures(QuestionBank& bank) {
    for (int slot = 1; slot <= kQuestionCount; ++slot) {
        bank.store(slot, fixtureQuestion(slot));
    }
}

// The menu and high scores are recognised before they run, so neither is entered. Looping on the
// returned Screen keeps the stack depth the same from question to question.
GameExit runGame(Session& session, Screen first) {
    Screen screen = first;
    for (;;) {
        if (screen.endsProgram()) {
            return GameExit::programEnd;
        }
        if (screen.procedure() == &showMainMenu) {
            return GameExit::mainMenu;
        }
        if (screen.procedure() == &showHighScores) {
            return GameExit::highScores;
        }
        screen = screen.run(session);
    }
}

Screen GameRun::enterThroughMenu() {
    platform.type("p");
    const Screen first = showMainMenu(session);
    if (first.procedure() != &startGame) {
        throw std::logic_error("the main menu did not start a game");
    }
    return first;
}

ScriptedPlayer::ScriptedPlayer(VirtualPlatform& platform, const QuestionBank& bank) : bank_(bank) {
    // The handler captures this, so the player must stay at its address while the platform can
    // idle.
    platform.setIdleHandler([this](VirtualPlatform& p) { look(p); });
}

void ScriptedPlayer::look(VirtualPlatform& platform) {
    const ScreenBuffer& screen = platform.shownScreen();
    const GameScreenText shown(screen);
    if (shown.congratulationsShown()) {
        congratulations_ = screen;
        platform.type(congratulationsKey);
        return;
    }
    if (shown.pressAnyKeyBoxShown()) {
        boxes_.push_back(screen);
        boxFrames_.push_back(__builtin_frame_address(0));
        // The box is stored first, so boxKey counts from 1. An empty key leaves the box up, and
        // the next look records it again.
        platform.type(boxKey(static_cast<int>(boxes_.size())));
        return;
    }
    if (shown.promptShown()) {
        answer(platform, screen);
    }
}

void ScriptedPlayer::answer(VirtualPlatform& platform, const ScreenBuffer& screen) {
    const GameScreenText shown(screen);
    const int number = shown.questionNumber().value_or(0);
    if (number != questionSeen_) {
        questionSeen_ = number;
        keyTyped_ = false;
        // Forgetting the old bonus lets a new question's 100 be recorded even if the last one also
        // ended at 100.
        lastBonus_.reset();
        move_ = plan(number);
        // Built at the first question, so a test can still refill the bank after constructing its
        // GameRun.
        if (!crib_) {
            crib_.emplace(bank_);
        }
        slotsAsked_.push_back(crib_->slotShown(shown));
    }
    const std::optional<int> bonus = shown.bonus();
    if (bonus != lastBonus_) {
        lastBonus_ = bonus;
        sightings_.push_back(Sighting{number, platform.tick(), screen});
    }
    if (keyTyped_ || move_.kind == Move::waitOut) {
        return;
    }
    // With afterSteps 3 the key waits until the bonus reads 70.
    if (bonus != 100 - 10 * move_.afterSteps) {
        return;
    }
    keyTyped_ = true;
    if (move_.kind == Move::quit) {
        platform.type(move_.quitKey);
        return;
    }
    const int right = crib_->rightPosition(shown);
    // The wrong choice is the next position, wrapping round: 2 gives 3, 4 gives 1.
    const int typed = move_.kind == Move::correct ? right : right % 4 + 1;
    platform.type(std::to_string(typed));
}

} // namespace vantaborne::testing::gameplay
