/*
 * Prepares the session for the title screen: reads the display mode, which decides the title's
 * picture, fills the question bank and clears the screen.
 */
#include "shell/startup.hpp"

#include "session/session.hpp"
#include "shell/display_mode.hpp"
#include "shell/title_screen.hpp"

namespace vantaborne {

Screen startUp(Session& session) {
    session.displayMode = readDisplayMode(session.file("monitor.dat"));
    fillQuestionBank(session.bank);
    session.console.clearScreen();
    return Screen::next(showTitleScreen);
}

} // namespace vantaborne
