#pragma once
#include "session/screen.hpp"

namespace vantaborne {
// Start-up, the first screen: reads "monitor.dat" into DisplayMode, fills the question bank,
// clears the screen to black and hands over to the title screen. It runs under the error
// screen: every failure from here on ends there.
Screen startUp(Session& session);
} // namespace vantaborne
