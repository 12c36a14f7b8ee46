#pragma once
// The one way a program starts a game: from a game folder, the console of a platform and a file
// system to a ready session. The terminal program, the web program, the screenshot tool and
// the test kit all build their sessions here.

#include "session/session.hpp"
#include "storage/file_system.hpp"
#include "storage/folder_volume.hpp"
#include "storage/game_folder.hpp"

#include <optional>
#include <string>
#include <vector>

namespace vantaborne {

class SessionBuilder {
public:
    // Reads and checks the folder's own volume (questions.toml) when it has one. Nothing is
    // drawn: a program can report the volume's problems before it takes a screen over.
    SessionBuilder(const GameFolder& folder, FileSystem& files);

    // The same with the folder's volume given rather than read: what readFolderVolume gave, or
    // nothing for the built-in questions. The folder's questions.toml is not looked at, so a
    // program built from this alone carries no volume reader (the web game's smaller program).
    SessionBuilder(GameFolder folder, FileSystem& files, FolderVolume volume);

    // What is wrong with the folder's volume, each as "questions.toml:LINE: what is wrong";
    // empty when it has none or a good one.
    const std::vector<std::string>& problems() const { return problems_; }

    // The session on `console`: the game folder and its picture fallback, the file system
    // that saves go through, the bank filled with the volume's questions (or the built-in
    // ones) and the volume's title (or the game's own). Called once, and only when there are
    // no problems (std::logic_error otherwise).
    Session build(Console& console);

private:
    GameFolder folder_;
    FileSystem& files_;
    std::optional<Volume> volume_;
    std::vector<std::string> problems_;
    std::optional<TitlePictures> drawnTitle_;
    bool built_ = false;
};

} // namespace vantaborne
