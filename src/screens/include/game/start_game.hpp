#pragma once
#include "session/screen.hpp"

namespace vantaborne {
// Starts a game: clears the screen, draws the frame and asks the first question.
Screen startGame(Session& session);
} // namespace vantaborne
