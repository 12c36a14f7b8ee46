#include "highscores/high_score_screen.hpp"

#include "app/session.hpp"
#include "shell/main_menu.hpp"

namespace vantaborne {
// Placeholder until the high-score screen is built: back to the menu after a key.
Screen showHighScores(Session& session) {
    session.console.setColor(15, 0);
    session.console.clearScreen();
    session.console.printLine("The high scores are not built yet. Press any key...");
    while (session.console.readKey().empty()) {
    }
    return Screen::next(showMainMenu);
}
} // namespace vantaborne
