#pragma once
// The real game binary running in a pseudo-terminal of 80 x 25, as a player's terminal would
// run it: keys go in, the bytes it draws come out with the time they arrived.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace figures {

using Clock = std::chrono::steady_clock;

struct Output {
    std::string bytes;
    std::vector<std::string> chunks; // as they were read, for the emulator
    Clock::time_point first{};       // when the first byte came; unset when none came
    Clock::time_point last{};        // when the last byte came
};

class PtySession {
public:
    // Starts `binary` with `folder` as its current directory.
    PtySession(const std::filesystem::path& binary, const std::filesystem::path& folder);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    void send(std::string_view keys);
    // Everything the program writes until it has been quiet for `quiet` (or `limit` passed).
    Output readUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

    pid_t pid() const { return pid_; }
    // CPU time used so far (user + system), in seconds.
    double cpuSeconds() const;
    // The most resident memory the program has had, in KiB.
    long peakResidentKiB() const;
    Clock::time_point started() const { return started_; }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    Clock::time_point started_;
};

} // namespace figures
