#include "highscores/high_score_file.hpp"

#include "formats/game_error.hpp"
#include "formats/input_file.hpp"
#include "highscores/high_scores.hpp"
#include "highscores/safe_file_replace.hpp"
#include "session/session.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <utility>

namespace vantaborne {
namespace {

namespace fs = std::filesystem;

constexpr std::array<int, 3> kHeldSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::chrono::milliseconds kLockRetry{20};

std::array<std::atomic<bool>, 3> caughtWhileHeld;

void noteHeldSignal(int signal) {
    for (std::size_t i = 0; i < kHeldSignals.size(); ++i) {
        if (kHeldSignals[i] == signal) {
            caughtWhileHeld[i].store(true);
        }
    }
}

// Holds SIGINT, SIGTERM and SIGHUP back for as long as it lives, and then lets the ones that
// came meanwhile take effect. The signals are blocked in this thread; one that another thread
// (the sound's) would take is caught by a handler that only notes it, and raised again here.
class SignalsHeldBack {
public:
    SignalsHeldBack() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kHeldSignals) {
            sigaddset(&held, signal);
        }
        ::pthread_sigmask(SIG_BLOCK, &held, &previousMask_);
        struct sigaction noting = {};
        noting.sa_handler = noteHeldSignal;
        noting.sa_mask = held;
        for (std::size_t i = 0; i < kHeldSignals.size(); ++i) {
            caughtWhileHeld[i].store(false);
            ::sigaction(kHeldSignals[i], &noting, &previousActions_[i]);
        }
    }
    ~SignalsHeldBack() {
        for (std::size_t i = 0; i < kHeldSignals.size(); ++i) {
            ::sigaction(kHeldSignals[i], &previousActions_[i], nullptr);
            if (caughtWhileHeld[i].exchange(false)) {
                ::raise(kHeldSignals[i]); // pending here until the mask below lets it in
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

private:
    sigset_t previousMask_{};
    std::array<struct sigaction, 3> previousActions_{};
};

bool closedToUs(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC ||
           error == EDQUOT;
}

// The exclusive lock of the saves into one table, released when it goes. It is held on the lock
// file beside the table; where that file cannot be made (a folder closed to the player) on an
// existing one opened for reading, or else on the table itself, which in such a folder is
// never replaced by another file, only rewritten.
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
                throw GameError(ErrorCode::kPathAccessError,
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
        int fd = files_.open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && closedToUs(errno)) {
            fd = files_.open(lockFile.c_str(), O_RDONLY | O_CLOEXEC, 0);
            if (fd < 0) {
                fd = files_.open(table.c_str(), O_RDONLY | O_CLOEXEC, 0);
            }
        }
        if (fd < 0) {
            throwForErrno(errno, "opening the high-score lock");
        }
        return fd;
    }

    FileSystem& files_;
    int fd_;
};

// The table on disk, or `fallback` when the file is gone.
HighScoreTable tableOnDisk(const fs::path& table, const HighScoreTable& fallback) {
    try {
        InputFile file(table);
        return parseHighScores(file.readRest());
    } catch (const GameError& error) {
        if (error.code() != ErrorCode::kFileNotFound) {
            throw;
        }
        return fallback;
    }
}

} // namespace

void loadHighScores(Session& session) {
    InputFile file(session.file(kHighScoreFileName));
    session.highScores = parseHighScores(file.readRest());
}

fs::path saveLockFileFor(const fs::path& table) {
    fs::path lockFile = table;
    lockFile.replace_filename("." + table.stem().string() + ".lock");
    return lockFile;
}

void saveHighScore(Session& session, HighScoreEntry entry, FileSystem& files,
                   std::chrono::milliseconds lockWait) {
    // Where a link leads: games that reach one table through links share its lock.
    std::error_code unresolved;
    fs::path table = fs::canonical(session.file(kHighScoreFileName), unresolved);
    if (unresolved) {
        table = session.file(kHighScoreFileName);
    }
    const SignalsHeldBack held;
    const SaveLock lock(files, table, lockWait);
    HighScoreTable saved = tableOnDisk(table, session.highScores);
    if (placeEntry(saved, std::move(entry)) != 0) {
        replaceFile(table, formatHighScores(saved), files);
    }
    // Swapped, not moved: the old names' buffers go with `saved` rather than staying behind
    // in the session's strings.
    std::swap(session.highScores, saved);
}

void saveHighScore(Session& session, HighScoreEntry entry) {
    if (session.fileSystem != nullptr) {
        saveHighScore(session, std::move(entry), *session.fileSystem);
        return;
    }
    SystemFileSystem files;
    saveHighScore(session, std::move(entry), files);
}

} // namespace vantaborne
