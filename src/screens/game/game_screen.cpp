/*
 * Draws the fixed parts of the game screen and the numbers in its status panel. The frame is drawn
 * once when a game starts, while beginQuestion repeats the panel and then its values for each
 * question, which also refills the countdown bar on row 4. Text goes out by cursor position, so
 * where pieces overlap the later one wins.
 */
#include "game/game.hpp"
#include "session/session.hpp"
#include "words/screen_words.hpp"

#include <string>
#include <string_view>

namespace vantaborne {

namespace {

// Single bytes of code page 437; the sign beside each shows its glyph.
constexpr std::string_view kDouble = "\xCD";        // ═
constexpr std::string_view kSide = "\xB3";          // │
constexpr std::string_view kTopLeft = "\xD5";       // ╒
constexpr std::string_view kTopRight = "\xB8";      // ╕
constexpr std::string_view kBottomLeft = "\xD4";    // ╘
constexpr std::string_view kBottomRight = "\xBE";   // ╛
constexpr std::string_view kJunctionLeft = "\xC6";  // ╞
constexpr std::string_view kJunctionRight = "\xB5"; // ╡
constexpr char kArrowMark = '\x10';                 // ►

void putAt(Console& console, int row, int column, std::string_view text) {
    console.moveCursor(row, column);
    console.printLine(text);
}

} // namespace

void drawGameFrame(Session& session) {
    Console& console = session.console;
    if (session.displayMode == 1) {
        console.setColor(15, 1);
    } else {
        console.setColor(7); // on the black the game started with
    }

    // The top line grows from the centre outward.
    putAt(console, 1, 40, kDouble);
    for (int i = 1; i <= 39; ++i) {
        putAt(console, 1, 40 - i, kDouble);
        putAt(console, 1, 40 + i, kDouble);
    }
    // The corners come after the line, whose last step has put a double line in column 1.
    putAt(console, 1, 1, kTopLeft);
    putAt(console, 1, 80, kTopRight);

    // Runs over rows 2 to 23, so the corners and the junctions on row 5 must be written afterwards
    // to replace the plain sides.
    for (int i = 1; i <= 22; ++i) {
        putAt(console, 1 + i, 1, kSide);
        putAt(console, 1 + i, 80, kSide);
    }
    putAt(console, 23, 1, kBottomLeft);
    putAt(console, 23, 80, kBottomRight);
    putAt(console, 5, 1, kJunctionLeft);
    putAt(console, 5, 80, kJunctionRight);

    // The bottom line and the panel's underline grow from both ends toward the centre.
    for (int i = 1; i <= 39; ++i) {
        putAt(console, 23, 1 + i, kDouble);
        putAt(console, 23, 80 - i, kDouble);
        putAt(console, 5, 1 + i, kDouble);
        putAt(console, 5, 80 - i, kDouble);
    }
}

void drawStatusPanel(Session& session) {
    Console& console = session.console;
    console.setColor(4, 0);
    putAt(console, 2, 3, "Score: ");
    putAt(console, 2, 64, "Free Misses:");
    putAt(console, 3, 3, "Question #:");
    putAt(console, 3, 64, "Correct:");

    const std::string block(5, kArrowMark);
    // Ten blocks of five marks start at columns 15, 20 and so on to 60. countdownStep wipes them
    // from the right, beginning at column 60, one block for every 10 points of bonus.
    for (int k = 1; k <= 10; ++k) {
        console.setColor(k);
        putAt(console, 4, 5 * k + 10, block);
    }
}

void drawStatusValues(Session& session) {
    Console& console = session.console;
    const GameState& game = session.game;
    console.setColor(9);
    // Each value starts right after its label: "Score: " fills columns 3 to 9, so the score begins
    // at 10.
    console.moveCursor(2, 10);
    console.printNumber(game.score);
    console.moveCursor(2, 76);
    console.printNumber(game.freeMisses);
    console.moveCursor(3, 14);
    console.printNumber(game.questionNumber);
    console.moveCursor(3, 72);
    console.printNumber(game.correctCount);
    words::describeStatus(console, game);
}

} // namespace vantaborne
