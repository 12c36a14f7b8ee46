#pragma once
// The game folder of the browser build: a folder of the program's file system kept in the
// browser's storage (IndexedDB through emscripten's IDBFS), so that the high scores outlive the
// page. The page ships the data files beside the program; they are put into the folder the
// way the build puts them into the game folder on disk.

#include "storage/file_system.hpp"

#include <filesystem>
#include <string_view>

namespace vantaborne {

// Where the game folder is mounted in the program's file system.
inline constexpr const char* kWebGameFolder = "/vantaborne";
// Where the page puts the shipped data files before the program starts.
inline constexpr const char* kShippedFolder = "/shipped";

// Mounts the game folder, loads what the browser kept of it, and installs the shipped files:
// the pictures always (they belong to the game), "monitor.dat" and "highscor.sys" only where
// they are missing (they belong to the player). False when the browser's storage could not be
// read; the folder then holds the shipped files alone, and the first save fails.
bool openWebGameFolder();

// Where the page puts a volume of questions to play (the site's own questions.toml, or one the
// player loaded) before the program starts; absent: the built-in questions.
inline constexpr const char* kPageVolumeFile = "/volume/questions.toml";

// The game folder of a volume: a folder of its own inside the game folder, named by a hash of
// the whole volume file (its title included), so that every volume keeps a high-score table
// and display setting of its own and the built-in table is never touched. Made when missing,
// given the shipped "monitor.dat" and "highscor.sys" where they are missing and the volume file
// as its questions.toml. The game folder must be open (openWebGameFolder).
std::filesystem::path openWebVolumeFolder(std::string_view volumeText);

// The operating system's calls, where flushing the game folder (the last step of a safe
// replacement) also stores the folder in the browser's storage: a failure to store is a
// failure of the save (EIO), and shows the error screen like any other.
class WebFileSystem final : public SystemFileSystem {
public:
    int fsync(int fd) override;
};

} // namespace vantaborne
