#include "app/web_game_folder.hpp"

#include "formats/game_error.hpp"
#include "storage/data_files.hpp"
#include "storage/folder_volume.hpp"
#include "storage/high_score_file.hpp"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <emscripten.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

// The bodies are JavaScript, which clang-format would spoil. The page's storage section does
// the work; each of its waits has an end.
// clang-format off
// Takes the lock the site's tabs share (waiting at most `lockMs`), opens the browser's storage
// and loads the folder kept there into `folder`; 1 when the storage is there to keep it.
EM_ASYNC_JS(int, vantaborne_open_storage, (const char* folder, double lockMs), {
    return (await Module.page.openStorage(UTF8ToString(folder), lockMs)) ? 1 : 0;
});
// Stores the folder in the browser's storage: 0 stored, 2 the storage is full, 1 any other
// failure. The page may replace the store (its `storeGameFolder`) to make it fail.
EM_ASYNC_JS(int, vantaborne_store_storage, (), {
    return await Module.page.storeGame();
});
// Takes the lock the site's tabs share, waiting at most `lockMs`; 1 when taken.
EM_ASYNC_JS(int, vantaborne_lock_storage, (double lockMs), {
    return (await Module.page.lockStorage(lockMs)) ? 1 : 0;
});
// Loads the folder as stored again, over this tab's copy; 1 on success.
EM_ASYNC_JS(int, vantaborne_reload_storage, (), {
    return (await Module.page.reloadGame()) ? 1 : 0;
});
// Lets the lock go, if this tab holds it.
EM_JS(void, vantaborne_unlock_storage, (), { Module.page.unlockStorage(); });
// Tells the page whether the scores are kept; where not, it says why to the player.
EM_JS(void, vantaborne_storage_said, (int kept), {
    if (kept) Module.page.storageKept(); else Module.page.storageRefused();
});
// clang-format on

namespace vantaborne {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Writes `bytes` to the file `to`; false when it cannot be written whole.
bool writeWhole(const std::string& to, std::string_view bytes) {
    const File out(std::fopen(to.c_str(), "wb"), std::fclose);
    return out && std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() &&
           std::fflush(out.get()) == 0;
}

// Copies the file `name` from `from` (the shipped files) into `folder`; where `keep` is set, a
// file the folder holds already stays as it is. Copied with stdio rather than
// std::filesystem::copy_file or streams, which would bring iostreams and their locale machinery
// into the program.
void install(const char* name, bool keep, const std::string& folder = kWebGameFolder,
             const char* from = kShippedFolder) {
    const std::string to = folder + "/" + name;
    if (keep && ::access(to.c_str(), F_OK) == 0) {
        return;
    }
    const File in(std::fopen((std::string(from) + "/" + name).c_str(), "rb"), std::fclose);
    if (!in) {
        return;
    }
    std::string bytes;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
        bytes.append(buffer.data(), got);
    }
    writeWhole(to, bytes);
}

// A little longer than a save waits for the lock, so that a save that gives up has waited
// its whole time.
double lockWaitMs() {
    return static_cast<double>((kSaveLockWait + std::chrono::milliseconds(100)).count());
}

// FNV-1a, 64 bits: a short, stable name for a volume's contents.
std::uint64_t contentHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    return hash;
}

// A failure of the system, told as std::system_error tells it ("what: the system's words"),
// without the C++ library's error categories, which bring printf into the program.
[[noreturn]] void failWith(int error, const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(error));
}

} // namespace

bool openWebGameFolder() {
    ::mkdir(kWebGameFolder, 0755); // there already on a second start
    const bool opened = vantaborne_open_storage(kWebGameFolder, lockWaitMs()) != 0;
    for (const char* name : kGamesFiles) {
        install(name, false);
    }
    for (const char* name : kPlayersFiles) {
        install(name, true);
    }
    const bool kept = opened && vantaborne_store_storage() == 0;
    vantaborne_unlock_storage();
    vantaborne_storage_said(kept ? 1 : 0);
    return kept;
}

std::filesystem::path openWebVolumeFolder(std::string_view volumeText,
                                          const HighScoreTable& startingTable) {
    std::string name = "volume-";
    const std::uint64_t hash = contentHash(volumeText);
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += "0123456789abcdef"[(hash >> shift) & 0xF];
    }
    const std::filesystem::path folder = std::filesystem::path(kWebGameFolder) / name;
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        failWith(errno, "the volume's folder could not be made");
    }
    for (const char* file : kGamesFiles) {
        // The volume's own picture, or none: the game's are the game folder's (a folder kept
        // from before has copies of them, which would hide a volume's drawn title).
        const std::string own = std::string(kPageVolumeFolder) + "/" + file;
        const std::string kept = (folder / file).string();
        if (::access(own.c_str(), F_OK) == 0) {
            install(file, false, folder.string(), kPageVolumeFolder);
        } else {
            ::unlink(kept.c_str());
        }
    }
    install(kDisplayFileName, true, folder.string());
    if (::access((folder / kHighScoreFileName).c_str(), F_OK) != 0 &&
        !writeWhole((folder / kHighScoreFileName).string(), formatHighScores(startingTable))) {
        failWith(errno, "the volume's high-score table could not be made");
    }
    // The player's time setting goes with them into a volume they play for the first time.
    install(kTimeSettingFileName, true, folder.string(), kWebGameFolder);
    if (!writeWhole((folder / kVolumeFileName).string(), volumeText)) {
        failWith(errno, "the volume could not be put into the game folder");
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
    if (!kept_) {
        return 0; // the folder lives in this tab's memory alone
    }
    // The folder's own flush: the replaced file is in memory, and now goes to storage, unless
    // this tab's copy may be behind the stored one (storing it would lose another tab's save).
    if (stale_) {
        errno = EIO;
        return -1;
    }
    switch (vantaborne_store_storage()) {
    case 0:
        return 0;
    case 2:
        errno = ENOSPC;
        return -1;
    default:
        errno = EIO;
        return -1;
    }
}

int WebFileSystem::flock(int fd, int operation) {
    if (!kept_) {
        return SystemFileSystem::flock(fd, operation);
    }
    if ((operation & LOCK_UN) != 0) {
        if (fd == lockFd_) {
            letGo();
        }
        return 0;
    }
    if (fd == lockFd_) {
        return 0;
    }
    if (lockFd_ >= 0 || vantaborne_lock_storage(lockWaitMs()) == 0) {
        errno = EWOULDBLOCK;
        return -1;
    }
    lockFd_ = fd;
    // What other tabs stored meanwhile: the save places its entry into that.
    stale_ = vantaborne_reload_storage() == 0;
    return 0;
}

int WebFileSystem::close(int fd) {
    if (fd == lockFd_) {
        letGo();
    }
    return SystemFileSystem::close(fd);
}

void WebFileSystem::refresh() {
    if (kept_ && lockFd_ < 0) {
        vantaborne_reload_storage(); // on failure this tab's copy is shown, as it stands
    }
}

void WebFileSystem::letGo() {
    lockFd_ = -1;
    stale_ = false;
    vantaborne_unlock_storage();
}

} // namespace vantaborne
