#include "app/web_game_folder.hpp"

#include "storage/folder_volume.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <emscripten.h>
#include <fstream>
#include <system_error>

// The bodies are JavaScript, which clang-format would spoil.
// clang-format off
// Mounts IndexedDB storage at `folder` and loads what it holds; 0 on success.
EM_ASYNC_JS(int, vantaborne_mount_storage, (const char* folder), {
    const path = UTF8ToString(folder);
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        return 1;
    }
    return await new Promise(resolve => FS.syncfs(true, error => resolve(error ? 1 : 0)));
});
// Stores the mounted folders in IndexedDB; 0 on success. The page may replace the store (its
// `storeGameFolder`) to make it fail.
EM_ASYNC_JS(int, vantaborne_store_storage, (), {
    return await new Promise(resolve => Module.page.storeGameFolder(error => resolve(error ? 1 : 0)));
});
// clang-format on

namespace vantaborne {
namespace {

// The files the player owns once installed, and those that belong to the game.
constexpr std::array kPlayersFiles = {"monitor.dat", "highscor.sys"};
constexpr std::array kGamesFiles = {"001.scr", "001.sci", "003.scr"};

void install(const char* name, std::filesystem::copy_options how,
             const std::filesystem::path& folder = kWebGameFolder) {
    const std::filesystem::path from = std::filesystem::path(kShippedFolder) / name;
    std::error_code ignored;
    if (std::filesystem::exists(from, ignored)) {
        std::filesystem::copy_file(from, folder / name, how, ignored);
    }
}

// FNV-1a, 64 bits: a short, stable name for a volume's contents.
std::uint64_t contentHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    return hash;
}

} // namespace

bool openWebGameFolder() {
    const bool loaded = vantaborne_mount_storage(kWebGameFolder) == 0;
    for (const char* name : kGamesFiles) {
        install(name, std::filesystem::copy_options::overwrite_existing);
    }
    for (const char* name : kPlayersFiles) {
        install(name, std::filesystem::copy_options::skip_existing);
    }
    return loaded && vantaborne_store_storage() == 0;
}

std::filesystem::path openWebVolumeFolder(std::string_view volumeText) {
    char name[32];
    std::snprintf(name, sizeof name, "volume-%016llx",
                  static_cast<unsigned long long>(contentHash(volumeText)));
    const std::filesystem::path folder = std::filesystem::path(kWebGameFolder) / name;
    std::filesystem::create_directories(folder);
    for (const char* file : kGamesFiles) {
        install(file, std::filesystem::copy_options::overwrite_existing, folder);
    }
    for (const char* file : kPlayersFiles) {
        install(file, std::filesystem::copy_options::skip_existing, folder);
    }
    std::ofstream out(folder / kVolumeFileName, std::ios::binary | std::ios::trunc);
    out.write(volumeText.data(), static_cast<std::streamsize>(volumeText.size()));
    if (!out.flush()) {
        throw std::system_error(errno, std::generic_category(),
                                "the volume could not be put into the game folder");
    }
    return folder;
}

int WebFileSystem::fsync(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return -1;
    }
    if (!S_ISDIR(status.st_mode)) {
        return SystemFileSystem::fsync(fd);
    }
    // The folder's own flush: the replaced file is in memory, and now goes to storage.
    if (vantaborne_store_storage() != 0) {
        errno = EIO;
        return -1;
    }
    return 0;
}

} // namespace vantaborne
