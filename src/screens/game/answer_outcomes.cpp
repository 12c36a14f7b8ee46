// What an answer leads to, and the four ways a game ends.
#include "game/game.hpp"
#include "highscores/high_scores.hpp"
#include "session/session.hpp"
#include "shell/shell.hpp"
#include "words/screen_words.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vantaborne {

namespace {

constexpr std::string_view kCorrect = "CORRECT";
// The blanks around the words belong to the text: written from column 16 of row 6, they overwrite
// what stood there.
constexpr std::string_view kTimeExpiredLine = "                   TIME  EXPIRED          ";
constexpr std::string_view kIncorrectLine = "                     INCORRECT            ";

// The three lines of the "Press Any Key..." box, 27 characters each.
std::array<std::string, 3> pressAnyKeyLines() {
    // 25 double lines and two corners give the 27 characters of the middle line.
    const std::string edge(25, '\xCD');
    return {"\xC9" + edge + "\xBB", "\xBA    Press Any Key...     \xBA", "\xC8" + edge + "\xBC"};
}

void putAt(Console& console, int row, int column, std::string_view text) {
    console.moveCursor(row, column);
    console.printLine(text);
}

// Two copies of "CORRECT" close in from columns 3 and 71, each wiping the column it leaves,
// and meet at column 37. Drawn in the colour the countdown left.
void slideInCorrect(Console& console) {
    words::describeCategoryCovered(console);
    int left = 3;
    int right = 71;
    for (;;) {
        putAt(console, 6, left, kCorrect);
        // The blank lands just left of the left copy; for the right copy it goes to right + 7,
        // just past the seven letters.
        putAt(console, 6, left - 1, " ");
        putAt(console, 6, right, kCorrect);
        putAt(console, 6, right + 7, " ");
        console.animationPause();
        // Tested after drawing, so the meeting position is drawn too. The distance of 68 shrinks
        // by 2 a step and reaches exactly 0 after 34 steps; an odd distance would skip equality
        // and the loop would not end here.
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
    // Stops at 90, so the hundredth correct answer earns nothing. Whole tens are exact in a float,
    // which makes the equality test reliable.
    for (float m = 10; m <= 90; m += 10) {
        if (m == game.correctCount) {
            game.freeMisses = game.freeMisses + 1;
            console.setColor(20);
            putAt(console, 11, 59, "FREE MISS");
            words::describeFreeMiss(console);
            for (const int hertz : {680, 670, 640, 700}) {
                console.playTone(hertz, 1);
            }
            break;
        }
    }
}

} // namespace

// Stops the countdown, adds what is left of the bonus to the score and moves on to the next
// question number. After three countdown steps, for example, the bonus has dropped from 100 to 70,
// and 70 is added.
Screen answerCorrect(Session& session) {
    Console& console = session.console;
    GameState& game = session.game;
    const QuestionRound& round = session.round;
    console.timerOff();
    for (const int hertz : {680, 480, 580, 600, 620, 640}) {
        console.playTone(hertz, 1);
    }
    slideInCorrect(console);

    game.score = game.score + round.bonus;
    game.questionNumber = game.questionNumber + 1;
    game.correctCount = game.correctCount + 1;
    // Must follow the increment above: the tenth correct answer has to be counted as 10 to earn
    // its free miss.
    awardFreeMiss(session);

    const Question& question = session.bank.slot(static_cast<int>(round.slot));
    console.setColor(15);
    printCentred(console, 16, question.remarkLine1);
    printCentred(console, 17, question.remarkLine2);
    words::describeCorrect(console, question);
    return pressAnyKeyBox(session);
}

// Handles a wrong key and an expired countdown alike; missKind, set by countdownStep when the
// bonus reaches 0, tells them apart.
Screen answerMissed(Session& session) {
    Console& console = session.console;
    GameState& game = session.game;
    console.timerOff();
    game.questionNumber = game.questionNumber + 1;
    for (int hertz = 1000; hertz >= 165; hertz -= 5) {
        console.playTone(hertz, 0.1);
    }
    console.setColor(20);
    putAt(console, 6, 16,
          game.missKind == MissKind::timeExpired ? kTimeExpiredLine : kIncorrectLine);
    words::describeMiss(console, game.missKind == MissKind::timeExpired);
    // Reset once it has been shown, or a later wrong key would be announced as expired time.
    game.missKind = MissKind::incorrect;
    game.freeMisses = game.freeMisses - 1;
    // A game starts with 3, so without awards the third miss ends it, and the box is skipped.
    if (game.freeMisses == 0) {
        return missesUsedUp(session);
    }
    return pressAnyKeyBox(session);
}

Screen pressAnyKeyBox(Session& session) {
    Console& console = session.console;
    const std::array<std::string, 3> box = pressAnyKeyLines();
    for (std::size_t line = 0; line < box.size(); ++line) {
        console.setColor(15, 2);
        putAt(console, 12 + static_cast<int>(line), 50, box[line]);
    }
    console.setColor(1, 0);
    words::describePressAnyKeyBox(console);

    // An empty string means no key yet; pending events are handled between the reads.
    std::string key = console.readKey();
    while (key.empty()) {
        console.pollEvents();
        key = console.readKey();
    }
    if (key == "q" || key == "Q") {
        return quitAtBox(session);
    }

    // Clears columns 2 to 78 of rows 6 to 21. The frame in columns 1 and 80 and on rows 5 and 23
    // stays, as beginQuestion does not draw it again.
    const std::string blanks(77, ' ');
    for (int row = 6; row <= 21; ++row) {
        putAt(console, row, 2, blanks);
    }
    words::describePlayAreaCleared(console);
    return Screen::next(beginQuestion);
}

namespace {

// 56 double lines and two corners make 58 characters, the width of the text lines in the box.
std::string boxEdge(char left, char right) {
    return left + std::string(56, '\xCD') + right;
}

} // namespace

Screen quitDuringQuestion(Session& session) {
    // awaitAnswer returns on Q with the countdown still armed, so it is stopped before the menu
    // takes over.
    session.console.timerOff();
    return Screen::next(showMainMenu);
}

// Q at the box ends the program with status 0, whereas Q during a question goes back to the main
// menu.
Screen quitAtBox(Session&) {
    return Screen::endProgram(0);
}

Screen missesUsedUp(Session&) {
    return Screen::next(showHighScores);
}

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
        console.moveCursor(10 + static_cast<int>(line), 15);
        console.printLine(box[line]);
    }
    words::describeAllAnswered(console);

    while (console.readKey().empty()) {
        console.pollEvents();
    }
    // Puts back colour 1 on 0 after the box's 15 on 2, before the high scores are shown.
    console.setColor(1, 0);
    return Screen::next(showHighScores);
}

} // namespace vantaborne
