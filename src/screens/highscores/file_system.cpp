/*
 * Passes each file operation straight to the system call or library function behind it, so callers
 * working through a FileSystem reach the real disk. Results come back unchanged, with failures as
 * -1 and the reason in errno.
 */
#include "highscores/file_system.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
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
int SystemFileSystem::stat(const char* path, struct stat* status) {
    return ::stat(path, status);
}
int SystemFileSystem::rename(const char* from, const char* to) {
    return std::rename(from, to);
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
    // posix_fallocate returns the error number instead of setting errno, so it is converted to the
    // convention of the other calls.
    if (error != 0) {
        errno = error;
        return -1;
    }
    return 0;
#else
    // Mode 0 reserves the space and also lengthens the file if the range passes its end.
    return ::fallocate(fd, 0, offset, length);
#endif
}

} // namespace vantaborne
