#pragma once
// Moving a high-score table between memory and "highscor.sys" in the game folder.
// Games started from one folder share the file: a save places its entry into the table as it
// stands on disk at that moment, under a lock that other games' saves wait for.
// Games played with longer time limits (storage/player_settings.hpp) have a table of their own
// for each factor beside it, in the same format ("highscor.x2"), so that "highscor.sys" stays
// the standard game's and reads in every version of the game as it always has.

#include "formats/high_score_table.hpp"
#include "storage/data_files.hpp"
#include "storage/file_system.hpp"
#include "storage/player_settings.hpp"

#include <chrono>
#include <filesystem>
#include <string>

namespace vantaborne {

class Platform;

// How long a save waits for another game's save to finish.
inline constexpr std::chrono::milliseconds kSaveLockWait{3000};

// The name of the table of games whose time limits are `timeFactor` times as long:
// "highscor.sys" for the standard time, "highscor.x2", "highscor.x4" ... for the others.
std::string highScoreFileFor(int timeFactor);

// Reads all ten places from the table of `timeFactor`. A missing file, one that ends too early
// or is longer than kHighScoreFileLimit (code 62), one that is no plain file (code 75) or one
// that cannot be read throws GameError with the failure's code; but a table of longer time limits
// that is not there yet is ten empty places (no name, 0 points): nobody has played with that time
// in this folder, and the first save makes it.
HighScoreTable loadHighScores(const std::filesystem::path& folder, int timeFactor = kStandardTime);

// The lock file beside the table that saves take ("./.highscor.lock").
std::filesystem::path saveLockFileFor(const std::filesystem::path& table);

// Saves a new entry into the table of `timeFactor`: takes the lock beside the file (waiting at
// most `lockWait` for another game's save; then code 75), reads the table again, places the
// entry into it by the rule of placeEntry, replaces the file with the result and lets the lock
// go. The `table` then holds the table as saved (without the entry when it no longer earns a
// place). While it runs, the platform holds SIGINT, SIGTERM and SIGHUP back; they take effect as
// soon as it is done. A missing file is saved from `table`. On any failure the file is left as
// it was and GameError carries the failure's code.
void saveHighScore(const std::filesystem::path& folder, int timeFactor, HighScoreTable& table,
                   HighScoreEntry entry, FileSystem& files, Platform& platform,
                   std::chrono::milliseconds lockWait = kSaveLockWait);

} // namespace vantaborne
