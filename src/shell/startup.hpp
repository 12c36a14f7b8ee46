#pragma once
#include "app/screen.hpp"

namespace vantaborne {
// Start-up: reads "monitor.dat", fills the question bank and shows the title screen.
Screen startUp(Session& session);
} // namespace vantaborne
