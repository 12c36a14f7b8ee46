#include "game/game.hpp"
#include "game/game_layout.hpp"
#include "session/session.hpp"
#include "words/screen_words.hpp"

#include <string>
#include <string_view>

namespace vantaborne {

using namespace game_layout;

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
    constexpr int top = kFrameTopRow, bottom = kFrameBottomRow, divider = kFrameDividerRow;
    constexpr int left = kFrameLeftColumn, right = kFrameRightColumn, middle = kFrameMiddleColumn;
    console.printLineAt(top, middle, kDouble);
    for (int i = 1; i < middle; ++i) {
        console.printLineAt(top, middle - i, kDouble);
        console.printLineAt(top, middle + i, kDouble);
    }
    console.printLineAt(top, left, kTopLeft);
    console.printLineAt(top, right, kTopRight);

    for (int row = top + 1; row < bottom; ++row) {
        console.printLineAt(row, left, kSide);
        console.printLineAt(row, right, kSide);
    }
    console.printLineAt(bottom, left, kBottomLeft);
    console.printLineAt(bottom, right, kBottomRight);
    console.printLineAt(divider, left, kJunctionLeft);
    console.printLineAt(divider, right, kJunctionRight);

    // The bottom line and the panel's underline grow from both ends toward the centre.
    for (int i = 1; i < middle; ++i) {
        console.printLineAt(bottom, left + i, kDouble);
        console.printLineAt(bottom, right - i, kDouble);
        console.printLineAt(divider, left + i, kDouble);
        console.printLineAt(divider, right - i, kDouble);
    }
}

void drawStatusPanel(Session& session) {
    Console& console = session.console;
    console.setColor(4, 0);
    console.printLineAt(kScoreRow, kLeftLabelColumn, "Score: ");
    console.printLineAt(kScoreRow, kRightLabelColumn, "Free Misses:");
    console.printLineAt(kQuestionNumberRow, kLeftLabelColumn, "Question #:");
    console.printLineAt(kQuestionNumberRow, kRightLabelColumn, "Correct:");

    const std::string block(5, kArrowMark);
    for (int k = 1; k <= 10; ++k) {
        console.setColor(k);
        console.printLineAt(kArrowBarRow, 5 * k + 10, block);
    }
}

void drawStatusValues(Session& session) {
    Console& console = session.console;
    const GameState& game = session.game;
    console.setColor(9);
    console.moveCursor(kScoreRow, kScoreColumn);
    console.printNumber(game.score);
    console.moveCursor(kScoreRow, kFreeMissesColumn);
    console.printNumber(game.freeMisses);
    console.moveCursor(kQuestionNumberRow, kQuestionNumberColumn);
    console.printNumber(game.questionNumber);
    console.moveCursor(kQuestionNumberRow, kCorrectCountColumn);
    console.printNumber(game.correctCount);
    words::describeStatus(console, game);
}

} // namespace vantaborne
