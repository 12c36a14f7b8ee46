#pragma once
// A game folder's own volume of questions, "questions.toml", read and checked before a game
// starts.

#include "formats/title_picture.hpp"
#include "formats/volume.hpp"
#include "storage/data_files.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {

// What a game folder's questions.toml gave: no file, a volume, or its problems, each as
// "FOLDER/questions.toml:LINE: what is wrong" (just "questions.toml" in the current directory).
// A volume with a title of its own comes with the title pictures drawn of it, for a folder
// that has none of its own.
struct FolderVolume {
    std::optional<Volume> volume;
    std::vector<std::string> problems;
    std::optional<TitlePictures> drawnTitle;
};

// A volume that passed readVolume, ready to play: with its drawn title pictures.
FolderVolume playableVolume(Volume volume);
// Reads and checks `folder`'s questions.toml when there is one; a file that cannot be read is
// a problem too.
FolderVolume readFolderVolume(const std::filesystem::path& folder);

} // namespace vantaborne
