#pragma once
// Moving the session's high-score table between memory and "highscor.sys" in the game folder.

#include "highscores/file_system.hpp"

namespace vantaborne {

struct Session;

inline constexpr const char* kHighScoreFileName = "highscor.sys";

// Fills all ten places from the file. A missing file, one that ends too early, one that is no
// plain file (code 75) or one that cannot be read throws GameError with the failure's code.
void loadHighScores(Session& session);

// Writes all ten places to the file, replacing it whole or, on failure, not at all (GameError
// with the failure's code).
void saveHighScores(Session& session);
void saveHighScores(Session& session, FileSystem& files);

} // namespace vantaborne
