#pragma once
// The program's shell: start-up, the title screen, the main menu with its arrow-key
// highlight, and the instructions screen.

#include "session/screen.hpp"
#include "shell/menu_layout.hpp"

#include <string>

namespace vantaborne {

struct Session;

// Start-up, the first screen: reads "monitor.dat" into DisplayMode, clears the screen to black
// and hands over to the title screen (the bank was filled when the session was built). It runs
// under the error screen: every failure from here on ends there.
Screen startUp(Session& session);

// The title screen, shown once after start-up: the title picture for the display, a prompt
// after 5 seconds, and the main menu after any key.
Screen showTitleScreen(Session& session);

// The title's timer handler: shows "Press any key..." with a short tone, once.
void titlePrompt(Session& session);

// The main menu: draws itself whole, then waits for a choice by letter, or by the arrow-key
// highlight and Enter, and hands over to the chosen screen. T changes the time setting (not an
// item: no highlight reaches it); while the time limits are longer than the standard, a small
// box below the menu's names the setting.
Screen showMainMenu(Session& session);

// The time setting as the screens name it: "x2", "x4", "x10", and "standard" for the
// standard time.
std::string timeFactorName(int factor);
// The words that name a time setting: "Time limits x2".
std::string timeLimitsText(int factor);
// The setting the menu's T key goes on to after `factor`: the next longer one, and after the
// longest the standard time again.
int nextTimeFactor(int factor);
// Makes `factor` the session's time setting, from the next game on: keeps it in the game
// folder's "moretime.dat", tells the platform and draws the menu's time box anew. A factor
// that is not offered, or the one in force, changes nothing.
void changeTimeSetting(Session& session, int factor);

// The text of the main menu's highlight, the ">" bar on the chosen item that the arrow keys
// move: ">" followed by item `item`'s text (1 to 4).
std::string highlightText(int item);

// The handler of the up and left arrows: highlights the item above, the last one after the
// first. Does nothing unless the menu's key loop is running.
void moveHighlightUp(Session& session);
// The handler of the down and right arrows: highlights the item below, the first one after the
// last. Does nothing unless the menu's key loop is running.
void moveHighlightDown(Session& session);

// The instructions screen: the picture "003.scr" until any key but an arrow, then the menu.
Screen showInstructions(Session& session);

} // namespace vantaborne
