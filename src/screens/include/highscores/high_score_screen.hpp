#pragma once
#include "session/screen.hpp"

namespace vantaborne {
// The high-score screen: the table, the last game's figures and the rating, with the name
// entry when the game's score earns a place.
Screen showHighScores(Session& session);
} // namespace vantaborne
