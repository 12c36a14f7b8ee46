#include "storage/high_score_file.hpp"

#include "formats/game_error.hpp"
#include "formats/input_file.hpp"
#include "platform/platform.hpp"
#include "storage/file_system.hpp"
#include "storage/safe_file_replace.hpp"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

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
        const auto deadline = monotonicNow() + wait;
        while (files_.flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EWOULDBLOCK) {
                return; // a file system without locks: saved unlocked, as before locks
            }
            if (monotonicNow() >= deadline) {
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

// The table in the file at `path`, read to kHighScoreFileLimit bytes at most: a longer file
// (a sparse one costs its maker nothing) is code 62 at once, whatever its size.
HighScoreTable readTable(const fs::path& path, InputFile::Links links) {
    InputFile file(path, links);
    const std::vector<std::uint8_t> bytes = file.readRest(kHighScoreFileLimit + 1);
    if (bytes.size() > kHighScoreFileLimit) {
        throw GameError(ErrorCode::inputPastEnd,
                        path.string() + " is longer than any high-score table");
    }
    return parseHighScores(bytes);
}

// The table on disk, or `fallback` when the file is gone. Any other failure to read it (a
// table cut short, a read error, something other than a plain file) is the save's failure:
// the file is left as it is.
HighScoreTable tableOnDisk(const fs::path& table, const HighScoreTable& fallback) {
    try {
        return readTable(table, InputFile::Links::refused);
    } catch (const GameError& error) {
        if (error.code() != ErrorCode::fileNotFound) {
            throw;
        }
        return fallback;
    }
}

// The file a save works on: the table's own name in the folder, or, where that name is a
// symbolic link of the player's own (or the system administrator's), the file the link leads
// to. One that another user of a shared folder put there would make the save replace whatever
// file of the player's it leads to. The decision is taken on what the name is when it is
// opened (without following it): the link's owner is read from that descriptor and its target
// from the same descriptor, once, so a name that someone swaps between a file and a link
// meanwhile leads the save nowhere that was not checked. Every later step opens and replaces
// the name itself, never following a link there.
fs::path tableToSave(const fs::path& named) {
    const int fd = ::open(named.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return named; // missing (saved from memory), or a failure the save's own steps meet
    }
    struct stat opened {};
    const bool isLink = ::fstat(fd, &opened) == 0 && S_ISLNK(opened.st_mode);
    std::string target(isLink ? static_cast<std::size_t>(PATH_MAX) : 0, '\0');
    const ssize_t length = isLink ? ::readlinkat(fd, "", target.data(), target.size()) : -1;
    ::close(fd);
    if (!isLink) {
        return named;
    }
    if (opened.st_uid != ::geteuid() && opened.st_uid != 0) {
        throw GameError(ErrorCode::pathAccessError,
                        named.string() + " is a link that another user made; the game follows "
                                         "only the player's own links");
    }
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        return named; // unreadable: the name is a link, which the steps below refuse
    }
    target.resize(static_cast<std::size_t>(length));
    // Where it leads, any further links of the player's chain followed, as the system would.
    std::error_code unresolved;
    const fs::path leads = fs::canonical(named.parent_path() / target, unresolved);
    return unresolved ? named : leads;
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
        return readTable(folder / highScoreFileFor(timeFactor), InputFile::Links::followed);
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
    const fs::path path = tableToSave(folder / highScoreFileFor(timeFactor));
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
