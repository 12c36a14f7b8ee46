// What an answer leads to, and the four ways a game ends.
#include "game/game.hpp"
#include "game/game_layout.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "words/screen_words.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vantaborne {

using namespace game_layout;

namespace {

// Seven letters long; slideInCorrect wipes at right + 7 on the strength of that, so the two must
// change together.
constexpr std::string_view kCorrect = "CORRECT";
constexpr std::string_view kTimeExpiredLine = "                   TIME  EXPIRED          ";
constexpr std::string_view kIncorrectLine = "                     INCORRECT            ";

// The three lines of the "Press Any Key..." box, 27 characters each.
std::array<std::string, 3> pressAnyKeyLines() {
    const std::string edge(25, '\xCD');
    return {"\xC9" + edge + "\xBB", "\xBA    Press Any Key...     \xBA", "\xC8" + edge + "\xBC"};
}

// Two copies of "CORRECT" close in from columns 3 and 71, each wiping the column it leaves,
// and meet at column 37. Drawn in the colour the countdown left.
void slideInCorrect(Console& console) {
    // Described once before the slide begins, so the loop below only moves the picture.
    words::describeAnswerTaken(console);
    int left = kCorrectLeftStart;
    int right = kCorrectRightStart;
    for (;;) {
        console.printLineAt(kOutcomeRow, left, kCorrect);
        console.printLineAt(kOutcomeRow, left - 1, " ");
        console.printLineAt(kOutcomeRow, right, kCorrect);
        // The right copy covers columns right to right + 6, so right + 7 is the column its last
        // letter has just left. In the first pass nothing has been left yet and the blank falls on
        // column 78.
        console.printLineAt(kOutcomeRow, right + 7, " ");
        console.animationPause();
        // The gap starts at 71 - 3 = 68 and shrinks by 2 a step, reaching exactly 0 after 34
        // steps. An odd gap would jump from 1 to -1 and this test would be missed, so the start
        // columns must stay an even distance apart.
        if (right == left) {
            break;
        }
        ++left;
        --right;
    }
}

// At 10, 20, ... 90 correct answers one more free miss, with its notice and jingle.
void awardFreeMiss(Session& session) {
    Console& console = session.console;
    GameState& game = session.game;
    for (float m = 10; m <= 90; m += 10) {
        // Whole numbers this small are exact in a float, so equality is reliable. A count of 20
        // matches when m is 20; a count of 21 matches nothing and the loop runs out.
        if (m == game.correctCount) {
            game.freeMisses = game.freeMisses + 1;
            console.setColor(20);
            console.printLineAt(kFreeMissRow, kFreeMissColumn, "FREE MISS");
            words::describeFreeMiss(console);
            for (const int hertz : {680, 670, 640, 700}) {
                console.playTone(hertz, 1);
            }
            break;
        }
    }
}

} // namespace

// Stops the countdown before anything else, so no step can take from the bonus while the tones and
// the slide run. The counters move on before the box is shown, because the box leads straight to
// the next question.
Screen answerCorrect(Session& session) {
    Console& console = session.console;
    GameState& game = session.game;
    const QuestionRound& round = session.round;
    console.timerOff();
    for (const int hertz : {680, 480, 580, 600, 620, 640}) {
        console.playTone(hertz, 1);
    }
    slideInCorrect(console);

    // The bonus starts at 100 and loses 10 a countdown step, so an answer after three steps adds
    // 70.
    game.score = game.score + round.bonus;
    game.questionNumber = game.questionNumber + 1;
    game.correctCount = game.correctCount + 1;
    // Must follow the increment above: the award compares the new count, so the tenth correct
    // answer earns it at once.
    awardFreeMiss(session);

    const Question& question = session.bank.slot(static_cast<int>(round.slot));
    console.setColor(15);
    printCentred(console, kRemarkRow1, question.remarkLine1);
    printCentred(console, kRemarkRow2, question.remarkLine2);
    words::describeCorrect(console, question);
    return pressAnyKeyBox(session);
}

// Serves both a wrong answer and an expired countdown; missKind tells them apart. The score is
// left alone.
Screen answerMissed(Session& session) {
    Console& console = session.console;
    GameState& game = session.game;
    console.timerOff();
    game.questionNumber = game.questionNumber + 1;
    // Falls from 1000 to 165 in steps of 5, which makes 168 short tones.
    for (int hertz = 1000; hertz >= 165; hertz -= 5) {
        console.playTone(hertz, 0.1);
    }
    console.setColor(20);
    console.printLineAt(kOutcomeRow, kMissLineColumn,
                        game.missKind == MissKind::timeExpired ? kTimeExpiredLine : kIncorrectLine);
    words::describeMiss(console, game.missKind == MissKind::timeExpired);
    // Only countdownStep sets timeExpired. Without this reset, the next wrong answer would be
    // announced as expired time too.
    game.missKind = MissKind::incorrect;
    game.freeMisses = game.freeMisses - 1;
    // A game starts with 3, so the third miss ends it here, without the box; each free miss
    // awarded puts that off by one.
    if (game.freeMisses == 0) {
        return missesUsedUp(session);
    }
    return pressAnyKeyBox(session);
}

// Both outcomes of a question come through here while the game goes on. Q ends the program, and
// any other key wipes the play area and leads to the next question.
Screen pressAnyKeyBox(Session& session) {
    Console& console = session.console;
    const std::array<std::string, 3> box = pressAnyKeyLines();
    for (std::size_t line = 0; line < box.size(); ++line) {
        console.setColor(15, 2);
        console.printLineAt(kPressAnyKeyBoxRow + static_cast<int>(line), kPressAnyKeyBoxColumn,
                            box[line]);
    }
    console.setColor(1, 0);
    words::describePressAnyKeyBox(console);

    std::string key = console.readKey();
    // An empty string means no key yet; events are polled between reads so that input can arrive.
    while (key.empty()) {
        console.pollEvents();
        key = console.readKey();
    }
    if (key == "q" || key == "Q") {
        return quitAtBox(session);
    }

    // Counts only the columns strictly between the frame's sides, so the sides survive: sides at 1
    // and 80, say, would give 78 blanks.
    const std::string blanks(kFrameRightColumn - kFrameLeftColumn - 1, ' ');
    for (int row = kFirstClearedRow; row <= kLastClearedRow; ++row) {
        console.printLineAt(row, kFrameLeftColumn + 1, blanks);
    }
    words::describePlayAreaCleared(console);
    return Screen::next(beginQuestion);
}

namespace {

// 1 + 56 + 1 = 58 characters, the width of the text rows in allQuestionsAnswered; a change to
// either needs the other.
std::string boxEdge(char left, char right) {
    return left + std::string(56, '\xCD') + right;
}

} // namespace

// The countdown may still be armed when awaitAnswer reports the quit, so it is stopped before the
// menu takes over.
Screen quitDuringQuestion(Session& session) {
    session.console.timerOff();
    return Screen::next(showMainMenu);
}

// Unlike Q during a question, which returns to the menu, Q at the box ends the whole program.
Screen quitAtBox(Session&) {
    return Screen::endProgram(0);
}

// The score stays in session.game, where showHighScores reads it to decide on a place.
Screen missesUsedUp(Session&) {
    return Screen::next(showHighScores);
}

// Reached from pickQuestionSlot once the question number has passed the last question, whether the
// last answer was right or wrong.
Screen allQuestionsAnswered(Session& session) {
    Console& console = session.console;
    for (int hertz = 120; hertz <= 500; ++hertz) {
        console.playTone(hertz, 0.1);
    }
    console.playTone(1000, 5);

    const std::array<std::string, 4> box = {
        boxEdge('\xC9', '\xBB'),
        "\xBA Congratulations.  You have answered all the questions! \xBA",
        "\xBA                           Press any key to continue... \xBA",
        boxEdge('\xC8', '\xBC'),
    };
    console.setColor(15, 2);
    for (std::size_t line = 0; line < box.size(); ++line) {
        console.moveCursor(kAllAnsweredBoxRow + static_cast<int>(line), kAllAnsweredBoxColumn);
        console.printLine(box[line]);
    }
    words::describeAllAnswered(console);

    // The key itself is dropped, so Q has no special meaning here.
    while (console.readKey().empty()) {
        console.pollEvents();
    }
    // Undoes the box's background before showHighScores, which clears the screen before setting a
    // colour of its own.
    console.setColor(1, 0);
    return Screen::next(showHighScores);
}

} // namespace vantaborne
