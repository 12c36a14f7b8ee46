#pragma once
// The name entry of a game whose score earns a place in the high-score table.

#include <cstdint>

namespace vantaborne {

struct Session;

inline constexpr int kNameLimit = 18;

// Congratulates the player, takes a name typed on row 8, saves it with the game's score into
// the table as it stands on disk, and redraws the table's rows as saved.
void enterHighScore(Session& session);

// True for a key the name cannot hold: the double quote, which the file uses around names,
// and the control codes that would act on the screen instead of being shown.
bool refusedInName(std::uint8_t c);

} // namespace vantaborne
