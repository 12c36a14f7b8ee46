#include "storage/folder_volume.hpp"

#include "formats/game_error.hpp"
#include "formats/input_file.hpp"

#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace vantaborne {

FolderVolume readFolderVolume(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kVolumeFileName;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return {};
    }
    std::string text;
    try {
        InputFile file(path);
        const std::vector<std::uint8_t> bytes = file.readRest();
        text.assign(bytes.begin(), bytes.end());
    } catch (const GameError& failure) {
        return {std::nullopt,
                {std::string(kVolumeFileName) + ": cannot be read (" + failure.what() + ")"}};
    }
    VolumeReading reading = readVolume(text);
    FolderVolume result;
    for (const VolumeProblem& problem : reading.problems) {
        result.problems.push_back(describeProblem(kVolumeFileName, problem));
    }
    if (result.problems.empty()) {
        result.volume = std::move(reading.volume);
    }
    return result;
}

} // namespace vantaborne
