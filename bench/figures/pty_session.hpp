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
    // How the program is started.
    struct Options {
        // VANTABORNE_SOUND for the game; nullptr leaves the sound as this machine has it.
        const char* sound = "off";
        bool inputNotTerminal = false; // standard input from /dev/null: the game refuses at once
        std::vector<std::string> environment; // NAME=VALUE, set besides
        std::vector<std::string> arguments;
    };
    // Starts `binary` with `folder` as its current directory.
    PtySession(const std::filesystem::path& binary, const std::filesystem::path& folder,
               Options options);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    void send(std::string_view keys);
    // Everything the program writes until it has been quiet for `quiet` (or `limit` passed).
    Output readUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

    pid_t pid() const { return pid_; }
    // CPU time used so far (user + system), in seconds.
    double cpuSeconds() const;
    // A field of /proc/<pid>/status in KiB (VmHWM: the most resident memory the program has
    // had; RssAnon: its own memory resident now, without the pages of files it maps), or -1.
    long statusKiB(std::string_view field) const;
    // Waits for the program to end; returns its peak resident memory in KiB (the kernel's
    // maxrss), or -1 when it had ended before.
    long waitForExit();
    Clock::time_point started() const { return started_; }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    Clock::time_point started_;
};

} // namespace figures
