#include "app/web_game_folder.hpp"

#include <array>
#include <cerrno>
#include <emscripten.h>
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

void install(const char* name, std::filesystem::copy_options how) {
    const std::filesystem::path from = std::filesystem::path(kShippedFolder) / name;
    std::error_code ignored;
    if (std::filesystem::exists(from, ignored)) {
        std::filesystem::copy_file(from, std::filesystem::path(kWebGameFolder) / name, how,
                                   ignored);
    }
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
