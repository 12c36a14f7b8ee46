#include "storage/folder_volume.hpp"

#include "storage/file_system.hpp"

#include <system_error>
#include <utility>

namespace vantaborne {

FolderVolume readFolderVolume(const std::filesystem::path& folder) {
    // Named as the player named the folder, so that an editor finds the file by the message.
    const std::filesystem::path path =
        folder == "." ? std::filesystem::path(kVolumeFileName) : folder / kVolumeFileName;
    if (entryState(path) != EntryState::present) {
        return {};
    }
    VolumeReading reading = readVolumeFile(path);
    FolderVolume result;
    for (const VolumeProblem& problem : reading.problems) {
        result.problems.push_back(describeProblem(path.string(), problem));
    }
    if (result.problems.empty()) {
        result.volume = std::move(reading.volume);
    }
    return result;
}

} // namespace vantaborne
