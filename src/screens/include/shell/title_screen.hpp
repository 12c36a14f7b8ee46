#pragma once
#include "session/screen.hpp"

namespace vantaborne {

// The title screen, shown once after start-up: the title picture for the display, a prompt
// after 5 seconds, and the main menu after any key.
Screen showTitleScreen(Session& session);

// The title's timer handler: shows "Press any key..." with a short tone, once.
void titlePrompt(Session& session);

} // namespace vantaborne
