#pragma once
// The high-score screen with its banner, places and rating, and the name entry of a score
// that earns a place.

#include "formats/high_score_table.hpp"
#include "session/screen.hpp"
#include "storage/high_score_file.hpp"

#include <chrono>
#include <cstdint>
#include <string_view>

namespace vantaborne {

// The high-score screen: the table, the last game's figures and the rating, with the name
// entry when the game's score earns a place.
Screen showHighScores(Session& session);

// The words HIGH SCORES in block letters across rows 1 to 4 of the high-score screen.

class Console;

// Prints the four banner lines from the cursor on, in light blue with the second row blue.
void drawHighScoreBanner(Console& console);

// The ten places of the table as rows 11 to 20 of the high-score screen show them.

inline constexpr int kFirstPlaceRow = 11;
inline constexpr int kNameColumn = 13;
inline constexpr int kPointsColumn = 63;

// Writes each place's name and points on its row in the current colour.
void drawPlaces(Console& console, const HighScoreTable& table);

// The one-line verdict on the player that the high-score screen shows under the figures.

// The rating line for a game with `correctCount` correct answers.
std::string_view ratingLine(float correctCount);

// The column where the rating line starts on its row: centred, 40 minus half its length,
// halves going to the even neighbour.
int ratingColumn(std::string_view line);

// The name entry of a game whose score earns a place in the high-score table.

struct Session;

// Fills all ten places of the session's table from the file in its game folder, as other
// programs sharing the folder have left it (storage/high_score_file.hpp says how each failure
// ends).
void loadHighScores(Session& session);

// Saves the entry into the file in the session's game folder through `files` (the session's
// file system in the second form), the console's platform holding the ending signals back
// meanwhile; the session's table then holds the table as saved.
void saveHighScore(Session& session, HighScoreEntry entry, FileSystem& files,
                   std::chrono::milliseconds lockWait = kSaveLockWait);
void saveHighScore(Session& session, HighScoreEntry entry);

inline constexpr int kNameLimit = 18;

// Congratulates the player, takes a name typed on row 8, saves it with the game's score into
// the table as it stands on disk, and redraws the table's rows as saved.
void enterHighScore(Session& session);

// True for a key the name cannot hold: the double quote, which the file uses around names,
// and the control codes that would act on the screen instead of being shown.
bool refusedInName(std::uint8_t c);

} // namespace vantaborne
