#pragma once
#include "session/screen.hpp"

namespace vantaborne {
// The main menu: draws itself whole, then waits for a choice by letter, or by the arrow-key
// highlight and Enter, and hands over to the chosen screen.
Screen showMainMenu(Session& session);
} // namespace vantaborne
