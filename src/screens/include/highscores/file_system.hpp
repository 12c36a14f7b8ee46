#pragma once
// The few system calls that replacing a file makes, behind an interface so that a test can
// make any one of them fail (or stop the process there) and look at what is left on disk.
// Each call behaves as the system call of the same name: -1 and errno on failure.

#include <cstddef>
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
    virtual int stat(const char* path, struct stat* status) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
};

// The operating system's own calls.
class SystemFileSystem : public FileSystem {
public:
    int open(const char* path, int flags, mode_t mode) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int fchmod(int fd, mode_t mode) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int stat(const char* path, struct stat* status) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
};

} // namespace vantaborne
