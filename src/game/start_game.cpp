#include "game/start_game.hpp"

#include "app/session.hpp"
#include "shell/main_menu.hpp"

namespace vantaborne {
// Placeholder until game play is built: back to the menu after a key.
Screen startGame(Session& session) {
    session.console.setColor(15, 0);
    session.console.clearScreen();
    session.console.printLine("The game is not built yet. Press any key...");
    while (session.console.readKey().empty()) {
    }
    return Screen::next(showMainMenu);
}
} // namespace vantaborne
