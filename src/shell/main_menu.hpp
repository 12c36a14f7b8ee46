#pragma once
#include "app/screen.hpp"

namespace vantaborne {
// The main menu: draws itself whole, then waits for a choice.
Screen showMainMenu(Session& session);
} // namespace vantaborne
