#pragma once
// A game folder's own volume of questions, "questions.toml", read and checked before a game
// starts.

#include "formats/volume.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {

// What a game folder's questions.toml gave: no file, a volume, or its problems, each as
// "FOLDER/questions.toml:LINE: what is wrong" (just "questions.toml" in the current directory).
struct FolderVolume {
    std::optional<Volume> volume;
    std::vector<std::string> problems;
};
inline constexpr std::string_view kVolumeFileName = "questions.toml";
// Reads and checks `folder`'s questions.toml when there is one; a file that cannot be read is
// a problem too.
FolderVolume readFolderVolume(const std::filesystem::path& folder);

} // namespace vantaborne
