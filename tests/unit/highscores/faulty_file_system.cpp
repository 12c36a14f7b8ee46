/*
 * Each overridden call asks faultAt whether its step's planned fault is due, and otherwise passes
 * on to the real file system. A due failure returns -1 with errno set. Calls on a file and on its
 * folder share one function, so open remembers the folder's descriptor for fsync and close to tell
 * them apart.
 */
#include "unit/highscores/faulty_file_system.hpp"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vantaborne::highscore_testing {

const char* nameOf(Step step) {
    // In the order of Step, whose value is the index here.
    static const char* const names[] = {"statOld",     "openNew",     "fchmodNew", "writeNew",
                                        "fsyncNew",    "closeNew",    "renameNew", "openFolder",
                                        "fsyncFolder", "closeFolder", "lock",      "allocateOld",
                                        "truncateOld"};
    return names[static_cast<int>(step)];
}

bool FaultyFileSystem::faultAt(Step step) {
    const Planned& planned = faults_[static_cast<int>(step)];
    // Calls are counted only while their step has a fault planned, and the fault strikes once:
    // with occurrence 2, the first call passes, the second is hit and the third passes.
    if (planned.fault == Fault::none || ++seen_[static_cast<int>(step)] != planned.occurrence) {
        return false;
    }
    if (planned.fault == Fault::kill) {
        std::raise(SIGKILL);
    }
    // Here planned.error holds a signal number, not an errno.
    if (planned.fault == Fault::signal) {
        ::kill(::getpid(), planned.error);
        return false;
    }
    errno = planned.error;
    return true;
}

int FaultyFileSystem::open(const char* path, int flags, mode_t mode) {
    const bool folder = (flags & O_DIRECTORY) != 0;
    // Without O_DIRECTORY any open counts as openNew, whatever its path.
    if (faultAt(folder ? Step::openFolder : Step::openNew)) {
        return -1;
    }
    const int fd = real_.open(path, flags, mode);
    if (folder) {
        folderFd_ = fd;
    }
    return fd;
}

ssize_t FaultyFileSystem::write(int fd, const void* data, std::size_t size) {
    if (faultAt(Step::writeNew)) {
        return -1;
    }
    if (chop_ > 0) {
        // The flag starts false, so the first call is the interrupted one: 10 bytes at 4 a call go
        // EINTR, 4, EINTR, 4, EINTR, 2. Interrupted calls still count as occurrences of writeNew.
        if ((interruptNext_ = !interruptNext_)) {
            errno = EINTR;
            return -1;
        }
        size = std::min(size, chop_);
    }
    return real_.write(fd, data, size);
}

int FaultyFileSystem::fchmod(int fd, mode_t mode) {
    return faultAt(Step::fchmodNew) ? -1 : real_.fchmod(fd, mode);
}

int FaultyFileSystem::fsync(int fd) {
    return faultAt(fd == folderFd_ ? Step::fsyncFolder : Step::fsyncNew) ? -1 : real_.fsync(fd);
}

int FaultyFileSystem::close(int fd) {
    const bool folder = fd == folderFd_;
    if (faultAt(folder ? Step::closeFolder : Step::closeNew)) {
        real_.close(fd); // a failed close still releases the descriptor
        return -1;
    }
    return real_.close(fd);
}

int FaultyFileSystem::lstat(const char* path, struct stat* status) {
    return faultAt(Step::statOld) ? -1 : real_.lstat(path, status);
}

int FaultyFileSystem::rename(const char* from, const char* to) {
    return faultAt(Step::renameNew) ? -1 : real_.rename(from, to);
}

int FaultyFileSystem::unlink(const char* path) {
    ++unlinks_;
    return real_.unlink(path);
}

int FaultyFileSystem::flock(int fd, int operation) {
    return faultAt(Step::lock) ? -1 : real_.flock(fd, operation);
}

int FaultyFileSystem::ftruncate(int fd, off_t length) {
    return faultAt(Step::truncateOld) ? -1 : real_.ftruncate(fd, length);
}

int FaultyFileSystem::fallocate(int fd, off_t offset, off_t length) {
    return faultAt(Step::allocateOld) ? -1 : real_.fallocate(fd, offset, length);
}

} // namespace vantaborne::highscore_testing
