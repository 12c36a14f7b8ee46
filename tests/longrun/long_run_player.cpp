#include "longrun/long_run_player.hpp"

#include "longrun/allocated_bytes.hpp"
#include "platform/platform.hpp"
#include "support/virtual_run.hpp"

#include <functional>
#include <string_view>

namespace vantaborne::testing {
namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The question as the screen shows it, rows 8 and 9, blanks at either end not to be seen.
std::string questionShown(const ScreenBuffer& screen) {
    return trimmed(textAt(screen, 8, 2, 78)) + '\n' + trimmed(textAt(screen, 9, 2, 78));
}

int questionNumberShown(const ScreenBuffer& screen) {
    const std::string digits = trimmed(textAt(screen, 3, 14, 5));
    return digits.empty() ? 0 : std::stoi(digits);
}

std::string bonusShown(const ScreenBuffer& screen) {
    return trimmed(textAt(screen, 19, 43, 5));
}

} // namespace

LongRunPlayer::Visit LongRunPlayer::visitFor(int visit, int lastVisit) {
    if (visit == lastVisit) {
        return Visit::quitAtBox;
    }
    if (visit % 1000 == 1) {
        return Visit::allQuestions;
    }
    if (visit % 50 == 23) {
        return Visit::manyRightThenMiss;
    }
    switch (visit % 10) {
    case 0:
    case 6:
        return Visit::wrongAnswers;
    case 1:
        return Visit::timeOutFirst;
    case 2:
        return Visit::instructions;
    case 3:
        return Visit::correctThenQuit;
    case 4:
    case 8:
        return Visit::highScores;
    case 5:
        return Visit::rightWrongQuit;
    case 7:
        return Visit::instructionsArrow;
    default:
        return Visit::enterFromMenu;
    }
}

LongRunPlayer::LongRunPlayer(VirtualPlatform& platform, const QuestionBank& bank, int visits)
    : visits_(visits) {
    for (int slot = 1; slot <= kQuestionCount; ++slot) {
        const Question& q = bank.slot(slot);
        rightAnswerByQuestion_[trimmed(q.questionLine1) + '\n' + trimmed(q.questionLine2)] =
            q.answers[0];
    }
    // Reserved now, so that the records themselves do not show up as growth.
    menuFrames_.reserve(static_cast<std::size_t>(visits));
    menuHeapBytes_.reserve(static_cast<std::size_t>(visits));
    deepestFrames_.reserve(static_cast<std::size_t>(visits));
    platform.setIdleHandler([this](VirtualPlatform& p) { look(p); });
}

LongRunPlayer::Seen LongRunPlayer::seen(const ScreenBuffer& screen) {
    if (textAt(screen, 6, 24, 28) == "Vantaborne Trivia Game Vol.1") {
        return Seen::menu;
    }
    if (textAt(screen, 11, 17, 16) == "Congratulations.") {
        return Seen::congratulations;
    }
    if (textAt(screen, 13, 50, 27) == "\xBA    Press Any Key...     \xBA") {
        return Seen::box;
    }
    if (textAt(screen, 23, 32, 16) == "Press any key...") {
        return Seen::highScores;
    }
    if (textAt(screen, 8, 10, 12) == "Enter Name: ") {
        return Seen::nameEntry;
    }
    if (textAt(screen, 21, 32, 19) == "Enter Answer (1-4)?") {
        return Seen::question;
    }
    return Seen::other;
}

void LongRunPlayer::look(VirtualPlatform& platform) {
    const int here = 0;
    const void* frame = &here;
    if (deepest_ == nullptr || std::less<const void*>()(frame, deepest_)) {
        deepest_ = frame;
    }
    const ScreenBuffer& screen = platform.shownScreen();
    const Seen now = seen(screen);
    const Seen before = previous_;
    previous_ = now;
    if (now == Seen::menu) {
        if (before != Seen::menu) {
            menuFrames_.push_back(frame);
            atMenu(platform);
        }
        return;
    }
    if (!inGame_) {
        // The title, the instructions or the high-score screen of a menu visit.
        if (before != now) {
            if (now == Seen::highScores) {
                ++highScoreScreens_;
            }
            platform.type(" ");
        }
        return;
    }
    if (now == Seen::question) {
        atQuestion(platform, screen);
        return;
    }
    if (now == before) {
        return;
    }
    switch (now) {
    case Seen::box:
        platform.type(current_ == Visit::quitAtBox ? "q" : " ");
        break;
    case Seen::congratulations:
        ++congratulations_;
        platform.type("q"); // any key goes on here, "q" included
        break;
    case Seen::nameEntry:
        ++namesEntered_;
        platform.type("Ann\r");
        break;
    case Seen::highScores:
        ++highScoreScreens_;
        platform.type(" ");
        break;
    default:
        break;
    }
}

void LongRunPlayer::atMenu(VirtualPlatform& platform) {
    // Taken here, at the same wait of every visit, so that visits compare like with like.
    menuHeapBytes_.push_back(allocatedBytes());
    deepestFrames_.push_back(deepest_);
    deepest_ = nullptr;
    platform.forgetSounds();

    const int visit = static_cast<int>(menuFrames_.size()) - 1;
    if (visit >= visits_) {
        platform.type("q"); // should not come: the last visit ends the program at a box
        return;
    }
    current_ = visitFor(visit, visits_ - 1);
    inGame_ = true;
    questionAnswered_ = 0;
    switch (current_) {
    case Visit::instructions:
        inGame_ = false;
        platform.type("i");
        break;
    case Visit::instructionsArrow:
        inGame_ = false;
        platform.type(Key::extended(scan::kDown));
        platform.type("\r");
        break;
    case Visit::highScores:
        inGame_ = false;
        platform.type(visit % 20 == 8 ? "H" : "h");
        break;
    case Visit::enterFromMenu:
        platform.type("\r");
        break;
    default:
        platform.type(visit % 3 == 0 ? "P" : "p");
        break;
    }
}

void LongRunPlayer::atQuestion(VirtualPlatform& platform, const ScreenBuffer& screen) {
    const int number = questionNumberShown(screen);
    if (number == questionAnswered_) {
        return; // answered already; the outcome is still being drawn
    }
    const std::string bonus = bonusShown(screen);
    const auto after = [&](int steps) { return bonus == std::to_string(100 - 10 * steps); };
    switch (current_) {
    case Visit::wrongAnswers:
    case Visit::enterFromMenu:
    case Visit::quitAtBox:
        answer(platform, screen, false);
        break;
    case Visit::timeOutFirst:
        if (number > 1) {
            answer(platform, screen, false);
        }
        break; // the first question is left to run out
    case Visit::correctThenQuit:
        if (number == 1) {
            answer(platform, screen, true);
        } else if (number == 2 && after(3)) {
            answer(platform, screen, true);
        } else if (number == 3) {
            questionAnswered_ = number;
            platform.type("Q");
        }
        break;
    case Visit::rightWrongQuit:
        if (number == 1 || number == 2) {
            answer(platform, screen, number == 1);
        } else if (after(2)) {
            questionAnswered_ = number;
            platform.type("q");
        }
        break;
    case Visit::manyRightThenMiss:
        answer(platform, screen, number <= 12);
        break;
    case Visit::allQuestions:
        answer(platform, screen, true);
        break;
    default:
        break;
    }
}

void LongRunPlayer::answer(VirtualPlatform& platform, const ScreenBuffer& screen, bool right) {
    questionAnswered_ = questionNumberShown(screen);
    const auto found = rightAnswerByQuestion_.find(questionShown(screen));
    const std::string rightText = found == rightAnswerByQuestion_.end() ? "" : found->second;
    int rightPosition = 1;
    for (int position = 1; position <= 4; ++position) {
        if (textAt(screen, 10 + position, 9, static_cast<int>(rightText.size()) + 1) ==
            rightText + " ") {
            rightPosition = position;
        }
    }
    platform.type(std::to_string(right ? rightPosition : rightPosition % 4 + 1));
}

} // namespace vantaborne::testing
