/*
 * Passes file operations straight to the system, so a result and its errno reach the caller as the
 * system left them, and builds the shared disk-writing steps on top of that interface. writeAll
 * and syncFolder work through whichever FileSystem they are handed and turn a failed call into a
 * thrown StepFailed. entryState and monotonicNow ask the system directly instead.
 */
#include "storage/file_system.hpp"

#include "file_steps.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace vantaborne {

int SystemFileSystem::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t SystemFileSystem::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int SystemFileSystem::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int SystemFileSystem::fsync(int fd) {
    return ::fsync(fd);
}
int SystemFileSystem::close(int fd) {
    return ::close(fd);
}
int SystemFileSystem::lstat(const char* path, struct stat* status) {
    return ::lstat(path, status);
}
int SystemFileSystem::rename(const char* from, const char* to) {
    return std::rename(from, to);
}
int SystemFileSystem::link(const char* from, const char* to) {
    return ::link(from, to);
}
int SystemFileSystem::fstat(int fd, struct stat* status) {
    return ::fstat(fd, status);
}
int SystemFileSystem::unlink(const char* path) {
    return ::unlink(path);
}
int SystemFileSystem::flock(int fd, int operation) {
    return ::flock(fd, operation);
}
int SystemFileSystem::ftruncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}
int SystemFileSystem::fallocate(int fd, off_t offset, off_t length) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has no fallocate(2), only the standard call.
    const int error = ::posix_fallocate(fd, offset, length);
    // posix_fallocate returns its error number and does not set errno, so it is turned here into
    // the -1 and errno that the other calls give.
    if (error != 0) {
        errno = error;
        return -1;
    }
    return 0;
#else
    return ::fallocate(fd, 0, offset, length);
#endif
}

namespace file_steps {

// Empty `bytes` makes no call at all. After a failure, whatever was already written stays in the
// file, and the descriptor remains the caller's to close.
void writeAll(FileSystem& files, int fd, std::string_view bytes, std::string_view what) {
    while (!bytes.empty()) {
        const ssize_t written = files.write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno, std::string(what));
        }
        if (written == 0) {
            fail(EIO, std::string(what));
        }
        // If 4 of 10 bytes went out, the view now holds the last 6 and the next turn starts with
        // them.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void syncFolder(FileSystem& files, const std::filesystem::path& folder) {
    Descriptor dir(files, files.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (dir.get() < 0) {
        fail(errno, "opening the folder " + folder.string());
    }
    // Some file systems cannot flush a folder at all; that is no failure of the save.
    if (files.fsync(dir.get()) != 0 && errno != EINVAL) {
        fail(errno, "flushing the folder " + folder.string());
    }
    // Closing here lets a failure be reported; it also leaves -1 in `dir`, so the destructor does
    // not close the descriptor again.
    if (dir.close() != 0) {
        fail(errno, "closing the folder " + folder.string());
    }
}

} // namespace file_steps

EntryState entryState(const std::filesystem::path& path) {
    struct stat status {};
    // lstat does not follow a link, so a dangling link counts as present.
    if (::lstat(path.c_str(), &status) == 0) {
        return EntryState::present;
    }
    // ENOTDIR means something above the name is not a folder, so no entry can exist there. Other
    // errors, such as EACCES, settle nothing.
    return errno == ENOENT || errno == ENOTDIR ? EntryState::missing : EntryState::unknown;
}

// Only differences between two readings mean anything; setting the wall clock does not shift a
// deadline built on them.
std::chrono::nanoseconds monotonicNow() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace vantaborne
