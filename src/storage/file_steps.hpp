#pragma once
// The steps that writing a file to disk is made of, shared by the safe replacement and the
// game folder's set-up: a descriptor closed on every path out, a write that goes on until every
// byte is down, and the flush of a folder that makes a new name in it last. A step that fails
// throws StepFailed with its errno and what was being done; each caller turns that into its
// own kind of failure.

#include "storage/file_system.hpp"

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace vantaborne::file_steps {

// A failed step: the errno it met and what was being done.
struct StepFailed {
    int error;
    std::string what;
};

[[noreturn]] inline void fail(int error, std::string what) {
    throw StepFailed{error, std::move(what)};
}

// An open descriptor, closed on every path out (errno kept as it was).
class Descriptor {
public:
    Descriptor(FileSystem& files, int fd) : files_(files), fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            const int saved = errno;
            files_.close(fd_);
            errno = saved;
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now and reports the result, since a delayed write error can surface here.
    int close() { return files_.close(std::exchange(fd_, -1)); }

private:
    FileSystem& files_;
    int fd_;
};

// Writes every byte, going on after an interruption or a short write; a write that takes
// nothing fails as EIO rather than looping.
void writeAll(FileSystem& files, int fd, std::string_view bytes, std::string_view what);

// Makes a rename or a new link in `folder` last: flushes the folder itself. A file system that
// cannot flush a folder at all (EINVAL) is no failure.
void syncFolder(FileSystem& files, const std::filesystem::path& folder);

} // namespace vantaborne::file_steps
