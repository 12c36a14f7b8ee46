/*
 * Plays the program from its idle handler: at each wait it reads the shown screen and types the
 * next key, if one is due. Arriving at the menu starts a new visit, whose number picks a plan, and
 * that plan steers the answers and keys until the menu comes back. The stack and heap samples are
 * stored on the same arrival, so the three records share one index.
 */
#include "longrun/long_run_player.hpp"

#include "longrun/allocated_bytes.hpp"
#include "platform/platform.hpp"
#include "support/game_screen_reader.hpp"

#include <functional>
#include <optional>
#include <string>

namespace vantaborne::testing {

// The order of the checks matters, as the rarer plans take visits from the ten-visit cycle. Visit
// 23 gives manyRightThenMiss although 23 % 10 is 3, and visit 1001 gives allQuestions, not
// timeOutFirst.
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
    : visits_(visits), crib_(bank) {
    // Reserved now, so that the records themselves do not show up as growth.
    menuFrames_.reserve(static_cast<std::size_t>(visits));
    menuHeapBytes_.reserve(static_cast<std::size_t>(visits));
    deepestFrames_.reserve(static_cast<std::size_t>(visits));
    // The handler captures this, so the player must stay alive at the same address for as long as
    // the platform may call it.
    platform.setIdleHandler([this](VirtualPlatform& p) { look(p); });
}

void LongRunPlayer::look(VirtualPlatform& platform) {
    const int here = 0;
    const void* frame = &here;
    // std::less orders unrelated pointers, which a plain < does not guarantee. The lower address
    // counts as the deeper one.
    if (deepest_ == nullptr || std::less<const void*>()(frame, deepest_)) {
        deepest_ = frame;
    }
    const GameScreenText screen(platform.shownScreen());
    const Shown now = screen.shown();
    const std::optional<Shown> before = previous_;
    previous_ = now;
    if (now == Shown::menu) {
        if (before != Shown::menu) {
            // Pushed before atMenu(), which takes the visit number from the size of this vector.
            menuFrames_.push_back(frame);
            atMenu(platform);
        }
        return;
    }
    if (!inGame_) {
        // The title, the instructions or the high-score screen of a menu visit.
        if (before != now) {
            if (now == Shown::highScores) {
                ++highScoreScreens_;
            }
            platform.type(" ");
        }
        return;
    }
    // Questions come before the check for an unchanged screen, because a plan may have to watch
    // the countdown over many waits on the same question.
    if (now == Shown::question) {
        atQuestion(platform, screen);
        return;
    }
    if (now == before) {
        return;
    }
    switch (now) {
    case Shown::box:
        platform.type(current_ == Visit::quitAtBox ? "q" : " ");
        break;
    case Shown::congratulations:
        ++congratulations_;
        platform.type("q"); // any key goes on here, "q" included
        break;
    case Shown::nameEntry:
        ++namesEntered_;
        platform.type("Ann\r");
        break;
    case Shown::highScores:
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
    // Covers the waits since the previous menu arrival, this one included; the reset then starts
    // the next span.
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
        // Tries both letter cases: visits 8 and 28 type "H", visits 4 and 18 type "h".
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

void LongRunPlayer::atQuestion(VirtualPlatform& platform, const GameScreenText& screen) {
    const int number = screen.questionNumber().value_or(0);
    if (number == questionAnswered_) {
        return; // answered already; the outcome is still being drawn
    }
    const std::optional<int> bonus = screen.bonus();
    // Turns countdown steps into the bonus on screen: after(3) holds at exactly 70. A missing
    // bonus never matches, so the player goes on waiting.
    const auto after = [&](int steps) { return bonus == 100 - 10 * steps; };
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
        // Nothing is marked as answered here, so later waits on this question come back and again
        // type nothing.
        break; // the first question is left to run out
    case Visit::correctThenQuit:
        if (number == 1) {
            answer(platform, screen, true);
        } else if (number == 2 && after(3)) {
            answer(platform, screen, true);
        } else if (number == 3) {
            // Marks the question as dealt with, so that another wait on it does not type the key
            // twice.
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

void LongRunPlayer::answer(VirtualPlatform& platform, const GameScreenText& screen, bool right) {
    questionAnswered_ = screen.questionNumber().value_or(0);
    const int found = crib_.rightPosition(screen);
    const int rightPosition = found == 0 ? 1 : found;
    // A wrong answer is the next position, wrapping round: 2 gives 3 and 4 gives 1. If the crib
    // returned 0, position 1 stands in as the right one.
    platform.type(std::to_string(right ? rightPosition : rightPosition % 4 + 1));
}

} // namespace vantaborne::testing
