#pragma once
// The operating system's file calls with a fault put in at one chosen step: the call fails
// with a chosen errno, or the process is killed just before it.

#include "highscores/file_system.hpp"

#include <cerrno>
#include <functional>
#include <string>

namespace vantaborne::highscore_testing {

// The calls a safe replacement makes, in the order it makes them.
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
};

const char* nameOf(Step step);

class FaultyFileSystem : public FileSystem {
public:
    enum class Fault { none, fail, kill };

    // The `occurrence`-th call of the step's kind fails with `error` or kills the process.
    void inject(Step step, Fault fault, int error = EIO, int occurrence = 1) {
        step_ = step;
        fault_ = fault;
        error_ = error;
        occurrence_ = occurrence;
    }
    // Writes at most this many bytes per call, and fails every other call with EINTR.
    void chopWrites(std::size_t most) { chop_ = most; }

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int fchmod(int fd, mode_t mode) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int stat(const char* path, struct stat* status) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;

    int unlinkCalls() const { return unlinks_; }

private:
    // True when this call is to fail (errno set); never returns when it is to kill.
    bool faultAt(Step step);

    SystemFileSystem real_;
    Step step_ = Step::statOld;
    Fault fault_ = Fault::none;
    int error_ = EIO;
    int occurrence_ = 1;
    int seen_[static_cast<int>(Step::closeFolder) + 1] = {}; // calls seen of each step
    int folderFd_ = -1;
    std::size_t chop_ = 0;
    bool interruptNext_ = false;
    int unlinks_ = 0;
};

} // namespace vantaborne::highscore_testing
