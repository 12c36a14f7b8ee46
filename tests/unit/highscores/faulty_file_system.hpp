#pragma once
// The operating system's file calls with a fault put in at chosen steps: the call fails with a
// chosen errno, the process is killed just before it, or a signal is sent to the process just
// before it and the call goes ahead.

#include "storage/file_system.hpp"

#include <cerrno>
#include <functional>
#include <string>

namespace vantaborne::highscore_testing {

// The calls a save makes: a safe replacement's in the order it makes them, then the lock's
// and those of a rewrite in place.
enum class Step {
    statOld,
    openNew,
    fchmodNew,
    writeNew,
    fsyncNew,
    closeNew,
    renameNew,
    openFolder,
    fsyncFolder,
    closeFolder,
    lock,
    allocateOld,
    truncateOld,
};
inline constexpr int kSteps = static_cast<int>(Step::truncateOld) + 1;

const char* nameOf(Step step);

class FaultyFileSystem : public FileSystem {
public:
    enum class Fault { none, fail, kill, signal };

    // The `occurrence`-th call of the step's kind fails with `error`, kills the process, or is
    // made after the signal numbered `error` is sent to the process. Each call adds one more
    // fault, at a step of its own.
    void inject(Step step, Fault fault, int error = EIO, int occurrence = 1) {
        faults_[static_cast<int>(step)] = {fault, error, occurrence};
    }
    // Writes at most this many bytes per call, and fails every other call with EINTR.
    void chopWrites(std::size_t most) { chop_ = most; }

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int fchmod(int fd, mode_t mode) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int lstat(const char* path, struct stat* status) override;
    int rename(const char* from, const char* to) override;
    int link(const char* from, const char* to) override { return real_.link(from, to); }
    int fstat(int fd, struct stat* status) override { return real_.fstat(fd, status); }
    int unlink(const char* path) override;
    int flock(int fd, int operation) override;
    int ftruncate(int fd, off_t length) override;
    int fallocate(int fd, off_t offset, off_t length) override;

    int unlinkCalls() const { return unlinks_; }

private:
    // True when this call is to fail (errno set); never returns when it is to kill.
    bool faultAt(Step step);

    SystemFileSystem real_;
    struct Planned {
        Fault fault = Fault::none;
        int error = EIO;
        int occurrence = 1;
    };
    Planned faults_[kSteps] = {};
    int seen_[kSteps] = {}; // calls seen of each step
    int folderFd_ = -1;
    std::size_t chop_ = 0;
    bool interruptNext_ = false;
    int unlinks_ = 0;
};

} // namespace vantaborne::highscore_testing
