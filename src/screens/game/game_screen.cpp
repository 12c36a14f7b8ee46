#include "game/game.hpp"
#include "session/session.hpp"

#include <string>
#include <string_view>

namespace vantaborne {

namespace {

constexpr std::string_view kDouble = "\xCD";        // ═
constexpr std::string_view kSide = "\xB3";          // │
constexpr std::string_view kTopLeft = "\xD5";       // ╒
constexpr std::string_view kTopRight = "\xB8";      // ╕
constexpr std::string_view kBottomLeft = "\xD4";    // ╘
constexpr std::string_view kBottomRight = "\xBE";   // ╛
constexpr std::string_view kJunctionLeft = "\xC6";  // ╞
constexpr std::string_view kJunctionRight = "\xB5"; // ╡
constexpr char kArrowMark = '\x10';                 // ►

} // namespace

void drawGameFrame(Session& session) {
    Console& console = session.console;
    if (session.displayMode == 1) {
        console.setColor(15, 1);
    } else {
        console.setColor(7); // on the black the game started with
    }

    // The top line grows from the centre outward.
    console.printLineAt(1, 40, kDouble);
    for (int i = 1; i <= 39; ++i) {
        console.printLineAt(1, 40 - i, kDouble);
        console.printLineAt(1, 40 + i, kDouble);
    }
    console.printLineAt(1, 1, kTopLeft);
    console.printLineAt(1, 80, kTopRight);

    for (int i = 1; i <= 22; ++i) {
        console.printLineAt(1 + i, 1, kSide);
        console.printLineAt(1 + i, 80, kSide);
    }
    console.printLineAt(23, 1, kBottomLeft);
    console.printLineAt(23, 80, kBottomRight);
    console.printLineAt(5, 1, kJunctionLeft);
    console.printLineAt(5, 80, kJunctionRight);

    // The bottom line and the panel's underline grow from both ends toward the centre.
    for (int i = 1; i <= 39; ++i) {
        console.printLineAt(23, 1 + i, kDouble);
        console.printLineAt(23, 80 - i, kDouble);
        console.printLineAt(5, 1 + i, kDouble);
        console.printLineAt(5, 80 - i, kDouble);
    }
}

void drawStatusPanel(Session& session) {
    Console& console = session.console;
    console.setColor(4, 0);
    console.printLineAt(2, 3, "Score: ");
    console.printLineAt(2, 64, "Free Misses:");
    console.printLineAt(3, 3, "Question #:");
    console.printLineAt(3, 64, "Correct:");

    const std::string block(5, kArrowMark);
    for (int k = 1; k <= 10; ++k) {
        console.setColor(k);
        console.printLineAt(4, 5 * k + 10, block);
    }
}

void drawStatusValues(Session& session) {
    Console& console = session.console;
    const GameState& game = session.game;
    console.setColor(9);
    console.moveCursor(2, 10);
    console.printNumber(game.score);
    console.moveCursor(2, 76);
    console.printNumber(game.freeMisses);
    console.moveCursor(3, 14);
    console.printNumber(game.questionNumber);
    console.moveCursor(3, 72);
    console.printNumber(game.correctCount);
}

} // namespace vantaborne
