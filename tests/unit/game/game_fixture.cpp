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

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

int questionNumberShown(const ScreenBuffer& screen) {
    const std::string digits = trimmed(textAt(screen, 3, 14, 5));
    return digits.empty() ? 0 : std::stoi(digits);
}

bool promptShown(const ScreenBuffer& screen) {
    return textAt(screen, 21, 32, 19) == "Enter Answer (1-4)?";
}

bool pressAnyKeyBoxShown(const ScreenBuffer& screen) {
    return textAt(screen, 13, 50, 27) == "\xBA    Press Any Key...     \xBA";
}

bool congratulationsShown(const ScreenBuffer& screen) {
    return textAt(screen, 11, 17, 16) == "Congratulations.";
}

std::string bonusShown(const ScreenBuffer& screen) {
    return trimmed(textAt(screen, 19, 43, 5));
}

int positionShowing(const ScreenBuffer& screen, const std::string& answer) {
    for (int position = 1; position <= 4; ++position) {
        const int row = 10 + position;
        if (textAt(screen, row, 6, 3) == std::to_string(position) + ". " &&
            textAt(screen, row, 9, static_cast<int>(answer.size()) + 1) == answer + " ") {
            return position;
        }
    }
    return 0;
}

ScriptedPlayer::ScriptedPlayer(VirtualPlatform& platform, const QuestionBank& bank) : bank_(bank) {
    platform.setIdleHandler([this](VirtualPlatform& p) { look(p); });
}

void ScriptedPlayer::look(VirtualPlatform& platform) {
    const ScreenBuffer& screen = platform.shownScreen();
    if (congratulationsShown(screen)) {
        congratulations_ = screen;
        platform.type(congratulationsKey);
        return;
    }
    if (pressAnyKeyBoxShown(screen)) {
        boxes_.push_back(screen);
        boxFrames_.push_back(__builtin_frame_address(0));
        platform.type(boxKey(static_cast<int>(boxes_.size())));
        return;
    }
    if (promptShown(screen)) {
        answer(platform, screen);
    }
}

void ScriptedPlayer::answer(VirtualPlatform& platform, const ScreenBuffer& screen) {
    const int number = questionNumberShown(screen);
    if (number != questionSeen_) {
        questionSeen_ = number;
        keyTyped_ = false;
        lastBonus_.clear();
        move_ = plan(number);
        if (slotByQuestion_.empty()) {
            for (int slot = 1; slot <= kQuestionCount; ++slot) {
                const Question& q = bank_.slot(slot);
                slotByQuestion_[trimmed(q.questionLine1) + '\n' + trimmed(q.questionLine2)] = slot;
            }
        }
        // The question as the screen shows it, blanks at either end not to be seen.
        const auto found = slotByQuestion_.find(trimmed(textAt(screen, 8, 2, 78)) + '\n' +
                                                trimmed(textAt(screen, 9, 2, 78)));
        slotsAsked_.push_back(found == slotByQuestion_.end() ? 0 : found->second);
    }
    const std::string bonus = bonusShown(screen);
    if (bonus != lastBonus_) {
        lastBonus_ = bonus;
        sightings_.push_back(Sighting{number, platform.tick(), screen});
    }
    if (keyTyped_ || move_.kind == Move::waitOut) {
        return;
    }
    if (bonus != std::to_string(100 - 10 * move_.afterSteps)) {
        return;
    }
    keyTyped_ = true;
    if (move_.kind == Move::quit) {
        platform.type(move_.quitKey);
        return;
    }
    const int slot = slotsAsked_.back();
    const int right = slot == 0 ? 0 : positionShowing(screen, bank_.slot(slot).answers[0]);
    const int typed = move_.kind == Move::correct ? right : right % 4 + 1;
    platform.type(std::to_string(typed));
}

} // namespace vantaborne::testing::gameplay
