#pragma once
// The high-score screen with its banner, places and rating, and the name entry of a score
// that earns a place.

#include "formats/high_score_table.hpp"
#include "formats/volume.hpp"
#include "questions/question_bank.hpp"
#include "session/screen.hpp"
#include "storage/high_score_file.hpp"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantaborne {

class Console;
struct Session;

// Where the high-score screen puts the table's ten places: place k on row
// kFirstPlaceRow - 1 + k, its name from kNameColumn and its points from kPointsColumn.
inline constexpr int kFirstPlaceRow = 11;
inline constexpr int kNameColumn = 13;
inline constexpr int kPointsColumn = 63;
// The longest name the name entry takes, as long as a volume's starting entries may be.
inline constexpr int kNameLimit = 18;
static_assert(kNameLimit == volume_limits::kHighScoreName);

// The high-score screen: the table, the last game's figures and the rating, with the name
// entry when the game's score earns a place. The table is that of the game's time setting; a
// table of longer time limits is named in the box's top edge ("Time limits x2"), the standard
// one is not.
Screen showHighScores(Session& session);

// Prints the four lines of the banner, the words HIGH SCORES in block letters across rows 1 to
// 4 of the high-score screen, from the cursor on, in light blue with the second row blue.
void drawHighScoreBanner(Console& console);

// Writes each place's name and points on its row (rows 11 to 20) in the current colour.
void drawPlaces(Console& console, const HighScoreTable& table);

// The rating line, the one-line verdict on the player that the high-score screen shows under
// the figures, for a game with `correctCount` correct answers of a quiz about `subject`. The
// game's own subject gives the lines the game has always shown; another leaves out the reward
// of the top line, which belongs to the series.
std::string ratingLine(float correctCount, std::string_view subject = kBuiltInSubject);

// Fills all ten places of the session's table from the file in its game folder, as other
// programs sharing the folder have left it (storage/high_score_file.hpp says how each failure
// ends). The table is that of the game's time setting (GameState::timeFactor: the standard
// table for the standard game, a table of its own for each longer time).
void loadHighScores(Session& session);

// Saves the entry into that file in the session's game folder through `files` (the session's
// file system in the second form), the console's platform holding the ending signals back
// meanwhile; the session's table then holds the table as saved.
void saveHighScore(Session& session, HighScoreEntry entry, FileSystem& files,
                   std::chrono::milliseconds lockWait = kSaveLockWait);
void saveHighScore(Session& session, HighScoreEntry entry);

// The name entry of a game whose score earns a place in the table: congratulates the player,
// takes a name typed on row 8, saves it with the game's score into the table as it stands on
// disk, and redraws the table's rows as saved.
void enterHighScore(Session& session);

// True for a key the name cannot hold: the double quote, which the file uses around names,
// and the control codes that would act on the screen instead of being shown.
bool refusedInName(std::uint8_t c);

} // namespace vantaborne
