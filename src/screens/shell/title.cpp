// Start-up, the title screen with its prompt, and the instructions screen: the screens that
// show a picture and wait for a key.
#include "session/session.hpp"
#include "shell/screen_image.hpp"
#include "shell/shell.hpp"
#include "storage/data_files.hpp"
#include "storage/player_settings.hpp"
#include "words/screen_words.hpp"

namespace vantaborne {

Screen startUp(Session& session) {
    session.displayMode = readDisplayMode(session.file(kDisplayFileName));
    session.timeFactor = session.timeFactorGiven
                             ? *session.timeFactorGiven
                             : readTimeSetting(session.file(kTimeSettingFileName));
    session.console.platform().showTimeSetting(session.timeFactor);
    session.console.clearScreen();
    return Screen::next(showTitleScreen);
}

Screen showTitleScreen(Session& session) {
    Console& console = session.console;
    console.setColor(15);
    if (session.displayMode == 1) {
        loadTitlePicture(session, kColorTitleFileName);
    } else if (session.displayMode == 0) {
        loadTitlePicture(session, kMonochromeTitleFileName);
    }
    words::describePicture(console, words::ScreenKind::title);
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
    words::describeTitlePrompt(console);
    console.timerOff();
}

Screen showInstructions(Session& session) {
    Console& console = session.console;
    console.setColor(15, 0);
    console.clearScreen();
    loadScreenImage(session, kInstructionsFileName);
    words::describePicture(console, words::ScreenKind::instructions);
    // The arrow keys are taken by their events and never end this screen.
    for (;;) {
        console.pollEvents();
        if (!console.readKey().empty()) {
            return Screen::next(showMainMenu);
        }
    }
}

} // namespace vantaborne
