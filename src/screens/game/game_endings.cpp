/*
 * Ends a game in one of four ways, each handing back the Screen that comes next: the main menu,
 * the end of the program with status 0, or the high scores. The high scores follow both used-up
 * misses and a completed set of questions, the latter after a rising tone and a box that waits for
 * a key.
 */
#include "game/game_endings.hpp"

#include "session/session.hpp"
#include "highscores/high_score_screen.hpp"
#include "shell/main_menu.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vantaborne {

namespace {

std::string boxEdge(char left, char right) {
    return left + std::string(56, '\xCD') + right;
}

} // namespace

Screen quitDuringQuestion(Session& session) {
    // Q can arrive while the countdown is armed, so it is stopped before leaving.
    session.console.timerOff();
    return Screen::next(showMainMenu);
}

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

    while (console.readKey().empty()) {
        console.pollEvents();
    }
    console.setColor(1, 0);
    return Screen::next(showHighScores);
}

} // namespace vantaborne
