#include "shell/instructions.hpp"

#include "session/session.hpp"
#include "shell/main_menu.hpp"
#include "shell/screen_image.hpp"

namespace vantaborne {

Screen showInstructions(Session& session) {
    Console& console = session.console;
    console.setColor(15, 0);
    console.clearScreen();
    loadScreenImage(session, "003.scr");
    // The arrow keys are taken by their events and never end this screen.
    for (;;) {
        console.pollEvents();
        if (!console.readKey().empty()) {
            return Screen::next(showMainMenu);
        }
    }
}

} // namespace vantaborne
