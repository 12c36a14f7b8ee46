#pragma once
// A whole game session on the virtual platform, for screen tests, built as every program builds
// its own: the folder's volume (or the built-in questions) in the bank, its title, the
// operating system's file calls.

#include "console/console.hpp"
#include "platform/virtual_platform.hpp"
#include "session/screen.hpp"
#include "session/session.hpp"
#include "session/session_builder.hpp"
#include "storage/file_system.hpp"

#include <filesystem>
#include <set>
#include <string>

namespace vantaborne::testing {

// The session of a folder whose volume has problems cannot be built: std::logic_error.
Session buildSession(Console& console, const GameFolder& folder, FileSystem& files);

struct VirtualRun {
    explicit VirtualRun(std::filesystem::path folder = ".")
        : session(buildSession(console, GameFolder{std::move(folder), {}}, files)) {}

    // Runs the game from `first` to its end, as every program runs its own (runGame).
    RunEnd play(Screen first) { return runGame(session, platform, first); }

    VirtualPlatform platform;
    Console console{platform};
    SystemFileSystem files;
    Session session;
};

// The characters of `length` cells of a row from `column` on, as bytes of code page 437.
std::string textAt(const ScreenBuffer& screen, int row, int column, int length);
// The whole row, 80 characters.
inline std::string rowText(const ScreenBuffer& screen, int row) {
    return textAt(screen, row, 1, kColumns);
}

// A fresh empty folder under the system's temporary directory, removed when it goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes a file into the folder.
    void write(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// The bytes of a file ("" when it cannot be read).
std::string contentsOf(const std::filesystem::path& path);
// The names of the entries of a folder.
std::set<std::string> filesIn(const std::filesystem::path& folder);

} // namespace vantaborne::testing
