#include "storage/high_score_file.hpp"

#include "formats/game_error.hpp"
#include "formats/input_file.hpp"
#include "platform/platform.hpp"
#include "storage/safe_file_replace.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace vantaborne {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kLockRetry{20};

bool closedToUs(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC ||
           error == EDQUOT;
}

// The exclusive lock of the saves into one table, released when it goes. It is held on the lock
// file beside the table; where that file cannot be made (a folder closed to the player) on an
// existing one opened for reading, or else on the table itself, which in such a folder is
// never replaced by another file, only rewritten. Whatever another user left at those names,
// the lock is never taken through a link, never made through one, and never waits on anything
// but a plain file, so the wait ends by its time.
class SaveLock {
public:
    SaveLock(FileSystem& files, const fs::path& table, std::chrono::milliseconds wait)
        : files_(files), fd_(openLockFile(table)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (files_.flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EWOULDBLOCK) {
                return; // a file system without locks: saved unlocked, as before locks
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                files_.close(fd_);
                throw GameError(ErrorCode::pathAccessError,
                                "another game is saving into the high-score table");
            }
            std::this_thread::sleep_for(kLockRetry);
        }
    }
    ~SaveLock() { files_.close(fd_); }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int openLockFile(const fs::path& table) {
        const fs::path lockFile = saveLockFileFor(table);
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        int fd = files_.open(lockFile.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
        fs::path opened = lockFile;
        if (fd < 0 && closedToUs(errno)) {
            fd = files_.open(lockFile.c_str(), O_RDONLY | kFlags, 0);
            if (fd < 0 && errno == ENOENT) {
                fd = files_.open(table.c_str(), O_RDONLY | kFlags, 0);
                opened = table;
            }
        }
        if (fd < 0) {
            throwForErrno(errno, errno == ELOOP ? opened.string() + " is a link, not the lock"
                                                : "opening the high-score lock");
        }
        struct stat status {};
        if (files_.fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            files_.close(fd);
            throw GameError(ErrorCode::pathAccessError,
                            opened.string() + " is not a plain file, so it cannot be the lock");
        }
        return fd;
    }

    FileSystem& files_;
    int fd_;
};

// The table on disk, or `fallback` when the file is gone. Any other failure to read it (a
// table cut short, a read error, something other than a plain file) is the save's failure:
// the file is left as it is.
HighScoreTable tableOnDisk(const fs::path& table, const HighScoreTable& fallback) {
    try {
        InputFile file(table, InputFile::Links::refused);
        return parseHighScores(file.readRest());
    } catch (const GameError& error) {
        if (error.code() != ErrorCode::fileNotFound) {
            throw;
        }
        return fallback;
    }
}

// A table that is a symbolic link is followed only when the link is the player's own (or the
// system administrator's): one that another user of a shared folder put there would make the
// save replace whatever file of the player's it leads to.
void refuseOthersLink(const fs::path& table) {
    struct stat link {};
    if (::lstat(table.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        return;
    }
    if (link.st_uid != ::geteuid() && link.st_uid != 0) {
        throw GameError(ErrorCode::pathAccessError,
                        table.string() + " is a link that another user made; the game follows "
                                         "only the player's own links");
    }
}

} // namespace

std::string highScoreFileFor(int timeFactor) {
    if (timeFactor == kStandardTime) {
        return kHighScoreFileName;
    }
    return fs::path(kHighScoreFileName).stem().string() + ".x" + std::to_string(timeFactor);
}

HighScoreTable loadHighScores(const fs::path& folder, int timeFactor) {
    try {
        InputFile file(folder / highScoreFileFor(timeFactor));
        return parseHighScores(file.readRest());
    } catch (const GameError& error) {
        if (error.code() != ErrorCode::fileNotFound || timeFactor == kStandardTime) {
            throw;
        }
        return HighScoreTable{};
    }
}

fs::path saveLockFileFor(const fs::path& table) {
    fs::path lockFile = table;
    lockFile.replace_filename("." + table.stem().string() + ".lock");
    return lockFile;
}

void saveHighScore(const fs::path& folder, int timeFactor, HighScoreTable& table,
                   HighScoreEntry entry, FileSystem& files, Platform& platform,
                   std::chrono::milliseconds lockWait) {
    // Where a link leads: games that reach one table through links share its lock.
    const fs::path named = folder / highScoreFileFor(timeFactor);
    refuseOthersLink(named);
    std::error_code unresolved;
    fs::path path = fs::canonical(named, unresolved);
    if (unresolved) {
        path = named;
    }
    const EndingSignalsHeld held(platform);
    const SaveLock lock(files, path, lockWait);
    HighScoreTable saved = tableOnDisk(path, table);
    if (placeEntry(saved, std::move(entry)) != 0) {
        replaceFile(path, formatHighScores(saved), files);
    }
    // Swapped, not moved: the old names' buffers go with `saved` rather than staying behind
    // in the caller's strings.
    std::swap(table, saved);
}

} // namespace vantaborne
