#pragma once
// The game folder: where the game keeps its files for one run, decided once at start-up.
//
//   1. the folder the player names with --folder;
//   2. otherwise the current directory when it holds a volume, "questions.toml", as if it were
//      named with --folder (rule 1), whatever else it holds: an author plays a volume by
//      starting the game beside it, every time;
//   3. otherwise the current directory, when it holds "monitor.dat" or is the folder the
//      program itself is in (a folder set up by hand, or the build's own game folder: used
//      exactly as it stands, a missing "monitor.dat" included);
//   4. otherwise the player's own folder, $XDG_DATA_HOME/vantaborne (~/.local/share/vantaborne
//      when that is unset, empty or not an absolute path).
//
// What the folder is for decides how it is made ready. A folder holding a volume is a game of
// its own: its volume is checked first, and only a volume that passes has a display setting
// (the shipped "monitor.dat") and a high-score table (the volume's starting table, never the
// series') put in where the folder lacks them. Any other folder of rule 1 or 4 that holds
// neither "monitor.dat" nor "highscor.sys" is new: it is created (with any missing folder above
// it, each 0700: the player's alone) and given the shipped copies of both. A folder of rule 1
// or 4 reads a picture it lacks from the installed data folder.

#include "formats/high_score_table.hpp"
#include "storage/file_system.hpp"
#include "storage/folder_volume.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

namespace vantaborne {

// What the session needs to know about the folder it runs in.
struct GameFolder {
    std::filesystem::path path = ".";
    // Where a picture the folder lacks is read from; empty: nowhere.
    std::filesystem::path pictureFallback;
};

enum class FolderRule { named, currentDirectory, playersOwn };

struct FolderChoice {
    std::filesystem::path path;
    FolderRule rule;
};

// The decision by the three rules above, from the --folder option (if any), the current
// directory, the folder the program is in and the values of XDG_DATA_HOME and HOME (empty
// when unset). Returns nothing when rule 3 applies but neither variable gives an absolute path.
std::optional<FolderChoice> chooseGameFolder(const std::optional<std::filesystem::path>& named,
                                             const std::filesystem::path& currentDirectory,
                                             const std::filesystem::path& programFolder,
                                             std::string_view xdgDataHome, std::string_view home);

// True when `folder` has an entry "monitor.dat" or "highscor.sys" of any kind (a broken link
// or a subfolder counts: it is the player's, and the game reports it as it finds it).
bool holdsGameFiles(const std::filesystem::path& folder);

// True when `folder` has an entry "questions.toml" of any kind: it is a volume's folder.
bool holdsVolume(const std::filesystem::path& folder);

// Makes a folder of rule 1 or 3 ready: when it holds neither game file, creates it (with its
// parents) if needed and puts the shipped "monitor.dat" and "highscor.sys" from `dataFolder`
// in it. Each copy is written whole under a temporary name, flushed and then linked into place,
// so no existing file is ever written over and no half-written copy is ever seen. A folder
// holding either file is left alone. Throws std::system_error saying what failed.
void prepareOwnFolder(const std::filesystem::path& folder, const std::filesystem::path& dataFolder);
// The same through `files`, whose calls a test can watch.
void prepareOwnFolder(const std::filesystem::path& folder, const std::filesystem::path& dataFolder,
                      FileSystem& files);

// Makes a volume's folder ready to play it: puts the shipped "monitor.dat" from `dataFolder`
// and `startingTable` as "highscor.sys" in it where it has no entry of that name, each written
// whole under a temporary name and linked into place, never over an existing file. Throws
// std::system_error saying what failed, in an author's words.
void prepareVolumeFolder(const std::filesystem::path& folder,
                         const std::filesystem::path& dataFolder,
                         const HighScoreTable& startingTable, FileSystem& files);

// The folder the running program is in: where /proc/self/exe leads, or without /proc the
// path it was started by; nothing when neither tells.
std::optional<std::filesystem::path> programFolder();
// The same from the link `selfLink` and the path the program was started by (none: nullptr),
// for tests.
std::optional<std::filesystem::path> programFolder(const std::filesystem::path& selfLink,
                                                   const char* executedAs);

// The installed data folder: the path from the program's folder to the data folder that the
// build was configured with, taken from `program`, so that a staged or moved installation
// finds its own data.
std::filesystem::path installedDataFolder(const std::filesystem::path& program);

// A settled folder: where the game runs, and the folder's volume as read (none: the built-in
// questions; problems: the volume is refused, and nothing in the folder has changed).
struct SettledFolder {
    GameFolder folder;
    FolderVolume volume;
};

// The whole decision for this process: the folder chosen from `named`, the current directory
// and the environment, its volume read and checked, and the folder made ready as what it is
// for (see above). Throws std::system_error when the folder cannot be found or made ready.
// Where the program's own folder cannot be found, a folder holding the game's files is used as
// it stands, and only a folder lacking them is a failure.
SettledFolder settleGameFolder(const std::optional<std::filesystem::path>& named);

} // namespace vantaborne
