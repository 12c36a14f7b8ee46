#pragma once
// The game folder of the browser build: a folder of the program's file system that the page
// keeps in the browser's storage (IndexedDB), so that the high scores outlive the page. The
// page ships the data files beside the program; they are put into the folder the way the
// build puts them into the game folder on disk.

#include "formats/high_score_table.hpp"
#include "storage/file_system.hpp"

#include <filesystem>
#include <string_view>

namespace vantaborne {

// Where the game folder is mounted in the program's file system.
inline constexpr const char* kWebGameFolder = "/vantaborne";
// Where the page puts the shipped data files before the program starts.
inline constexpr const char* kShippedFolder = "/shipped";

// Loads the game folder from the browser's storage (under the lock the site's tabs share) and
// installs the shipped files: the pictures always (they belong to the game), "monitor.dat" and
// "highscor.sys" only where they are missing (they belong to the player), then stores the
// folder. True when the browser keeps it; false when its storage is refused, missing or full:
// the page then says so, and the folder lives in the tab's memory alone.
bool openWebGameFolder();

// Where the page puts a volume of questions to play (the site's own questions.toml, or one the
// player loaded) before the program starts; absent: the built-in questions.
inline constexpr const char* kPageVolumeFile = "/volume/questions.toml";

// Where the page puts a volume's own title pictures, when the site has them beside its volume.
inline constexpr const char* kPageVolumeFolder = "/volume";

// The game folder of a volume: a folder of its own inside the game folder, named by a hash of
// the whole volume file (its title included), so that every volume keeps a high-score table
// and display setting of its own and the built-in table is never touched. Made when missing,
// given the shipped "monitor.dat" and `startingTable` as "highscor.sys" where they are missing
// and the volume file as its questions.toml. It holds the title pictures the page gave beside
// the volume and no other picture: the game's own are read from the game folder, and a volume
// with a title of its own draws its title picture. The game folder must be open
// (openWebGameFolder).
std::filesystem::path openWebVolumeFolder(std::string_view volumeText,
                                          const HighScoreTable& startingTable);

// The operating system's calls, with the game folder's sharing between tabs: taking the save
// lock takes the lock the site's tabs share and loads the folder as stored again (so that a
// save places its entry into what other tabs saved); flushing the folder (the last step of a
// safe replacement) stores it, and a failure to store is a failure of the save (ENOSPC where
// the storage is full, else EIO), which shows the error screen like any other. Closing the
// lock's file lets the lock go. Refreshing loads the folder as stored again (another tab may
// have saved). Where the browser does not keep the folder, saves stay in
// memory and succeed.
class WebFileSystem final : public SystemFileSystem {
public:
    explicit WebFileSystem(bool kept) : kept_(kept) {}
    int fsync(int fd) override;
    int flock(int fd, int operation) override;
    int close(int fd) override;
    void refresh() override;

private:
    void letGo();

    bool kept_;
    int lockFd_ = -1;    // the file the shared lock is held on, if it is held
    bool stale_ = false; // loading the folder again failed: this tab's copy may be behind
};

} // namespace vantaborne
