#include "shell/title_screen.hpp"

#include "session/session.hpp"
#include "shell/main_menu.hpp"
#include "shell/screen_image.hpp"

namespace vantaborne {

Screen showTitleScreen(Session& session) {
    Console& console = session.console;
    console.setColor(15);
    if (session.displayMode == 1) {
        loadScreenImage(session, "001.scr");
    } else if (session.displayMode == 0) {
        loadScreenImage(session, "001.sci");
    }
    console.setTimerHandler(5, [&session] { titlePrompt(session); });
    console.timerOn();
    // Any key ends the title, an arrow key too: the arrows have no events before the menu.
    for (;;) {
        console.pollEvents();
        if (!console.readKey().empty()) {
            return Screen::next(showMainMenu);
        }
    }
}

void titlePrompt(Session& session) {
    Console& console = session.console;
    console.setColor(14);
    console.moveCursor(23, 1);
    console.playTone(680, 1);
    console.printLine("Press any key...");
    console.timerOff();
}

} // namespace vantaborne
