#pragma once
// The start of a game, the cycle every question goes through, and the random drawing of the
// bank slot each question is asked from.

#include "session/screen.hpp"
#include "game/start_game.hpp"

#include <optional>

namespace vantaborne {

// One question from the status panel to its outcome; returns where the game goes next.
Screen beginQuestion(Session& session);

// Draws a bank slot not yet asked in this game into questionOrder at questionNumber, turning
// the spinner once per attempt. When every question has been asked it draws nothing and
// returns the ending to hand over to.
std::optional<Screen> drawQuestionSlot(Session& session);

} // namespace vantaborne
