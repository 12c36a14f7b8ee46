#pragma once
// A self-pipe: a signal handler writes a byte so that a sleeping poll() wakes up at once.

namespace vantaborne {

class WakePipe {
public:
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    // The end to poll for reading.
    int readFd() const { return fds_[0]; }
    // The end a signal handler writes to (non-blocking).
    int writeFd() const { return fds_[1]; }
    // Empties the pipe after a wake-up.
    void drain() const;

private:
    int fds_[2] = {-1, -1};
};

} // namespace vantaborne
