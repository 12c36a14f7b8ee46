#pragma once
// The few system calls that saving the high scores and setting up a game folder make (locking,
// replacing, linking or rewriting a file), behind an interface so that a test can make any one of
// them fail (or stop the process there) and look at what is left on disk. Each call behaves as the
// system call of the same name: -1 and errno on failure. `refresh` is the one call of their own.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <sys/stat.h>
#include <sys/types.h>

namespace vantaborne {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t write(int fd, const void* data, std::size_t size) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int lstat(const char* path, struct stat* status) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int link(const char* from, const char* to) = 0;
    virtual int fstat(int fd, struct stat* status) = 0;
    virtual int unlink(const char* path) = 0;
    virtual int flock(int fd, int operation) = 0;
    virtual int ftruncate(int fd, off_t length) = 0;
    // Claims the disk space for bytes `offset` to `offset + length` (mode 0 of fallocate(2)).
    virtual int fallocate(int fd, off_t offset, off_t length) = 0;
    // Brings what this program sees of the game folder up to date with what other programs
    // have stored since, before the folder is read. Every program sees the same disk (nothing
    // to do) except in a browser, where each tab holds the folder in its own memory. A failure
    // leaves the view as it was.
    virtual void refresh() {}
};

// The operating system's own calls.
class SystemFileSystem : public FileSystem {
public:
    int open(const char* path, int flags, mode_t mode) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int fchmod(int fd, mode_t mode) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int lstat(const char* path, struct stat* status) override;
    int rename(const char* from, const char* to) override;
    int link(const char* from, const char* to) override;
    int fstat(int fd, struct stat* status) override;
    int unlink(const char* path) override;
    int flock(int fd, int operation) override;
    int ftruncate(int fd, off_t length) override;
    int fallocate(int fd, off_t offset, off_t length) override;
};

// What a name in the file system is, as lstat(2) says (a link is not followed): `missing` for
// no such entry (or a folder on its way that is not one), `unknown` when it cannot be told (no
// permission, say). Through the C library rather than std::filesystem, whose status functions
// and their errors weigh 5 KB of the web program.
enum class EntryState { present, missing, unknown };
EntryState entryState(const std::filesystem::path& path);

// The time on the monotonic clock (clock_gettime(2), which cannot fail for it): in place of
// std::chrono::steady_clock::now(), whose failure would be a std::system_error, and whose
// error categories bring printf into the web program (3 KB of its compressed code).
std::chrono::nanoseconds monotonicNow();

} // namespace vantaborne
