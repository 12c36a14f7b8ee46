#pragma once
// Moving a high-score table between memory and "highscor.sys" in the game folder.
// Games started from one folder share the file: a save places its entry into the table as it
// stands on disk at that moment, under a lock that other games' saves wait for.

#include "formats/high_score_table.hpp"
#include "storage/data_files.hpp"
#include "storage/file_system.hpp"

#include <chrono>
#include <filesystem>

namespace vantaborne {

class Platform;

// How long a save waits for another game's save to finish.
inline constexpr std::chrono::milliseconds kSaveLockWait{3000};

// Reads all ten places from the file. A missing file, one that ends too early or is longer than
// kHighScoreFileLimit (code 62), one that is no plain file (code 75) or one that cannot be read
// throws GameError with the failure's code.
HighScoreTable loadHighScores(const std::filesystem::path& folder);

// The lock file beside the table that saves take ("./.highscor.lock").
std::filesystem::path saveLockFileFor(const std::filesystem::path& table);

// Saves a new entry: takes the lock beside the file (waiting at most `lockWait` for another
// game's save; then code 75), reads the table again, places the entry into it by the rule of
// placeEntry, replaces the file with the result and lets the lock go. The `table` then
// holds the table as saved (without the entry when it no longer earns a place). While it runs,
// the platform holds SIGINT, SIGTERM and SIGHUP back; they take effect as soon as it is done. A
// missing file is saved from `table`. On any failure the file is left as it was and
// GameError carries the failure's code.
void saveHighScore(const std::filesystem::path& folder, HighScoreTable& table, HighScoreEntry entry,
                   FileSystem& files, Platform& platform,
                   std::chrono::milliseconds lockWait = kSaveLockWait);

} // namespace vantaborne
