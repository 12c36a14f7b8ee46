/*
 * Turns a folder's volume file into a FolderVolume, carrying either the volume with its title
 * drawn or the problems as readable text. readFolderVolume hands a reading without problems to
 * playableVolume, which can also be given a volume directly.
 */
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
    if (reading.problems.empty()) {
        return playableVolume(std::move(reading.volume));
    }
    FolderVolume result;
    // One problem is enough to withhold the volume; all of them are listed.
    for (const VolumeProblem& problem : reading.problems) {
        result.problems.push_back(describeProblem(path.string(), problem));
    }
    return result;
}

FolderVolume playableVolume(Volume volume) {
    FolderVolume result;
    if (!volume.title.empty()) {
        result.drawnTitle = drawTitlePictures(volume.title);
    }
    // Moved only after the title has been drawn, since that reads `volume.title`.
    result.volume = std::move(volume);
    return result;
}

} // namespace vantaborne
