#pragma once
#include "session/screen.hpp"

namespace vantaborne {
// The instructions screen: the picture "003.scr" until any key but an arrow, then the menu.
Screen showInstructions(Session& session);
} // namespace vantaborne
