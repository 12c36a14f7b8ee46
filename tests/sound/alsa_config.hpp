#pragma once
// An ALSA configuration of a test's own, in a temporary file that ALSA_CONFIG_PATH points to:
// either "default" writes raw samples to a file (ALSA's file output, which takes samples as
// fast as they come), or "default" is a sound card that is not there.

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace vantaborne::testing::sound {

class AlsaConfig {
public:
    // "default" records into `samples`.
    static AlsaConfig recordingTo(const std::filesystem::path& samples) {
        return AlsaConfig("recording",
                          "pcm.!default { type file; slave.pcm { type null }; file \"" +
                              samples.string() + "\"; format \"raw\" }\n");
    }
    // "default" is a card that cannot be opened.
    static AlsaConfig withoutCard() {
        return AlsaConfig("no-card", "pcm.!default { type hw; card 97 }\n");
    }

    ~AlsaConfig() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    AlsaConfig(const AlsaConfig&) = delete;
    AlsaConfig& operator=(const AlsaConfig&) = delete;

    // The value for ALSA_CONFIG_PATH.
    std::string path() const { return path_.string(); }

private:
    AlsaConfig(const std::string& kind, const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("vantaborne-alsa-" + kind + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(++made()) + ".conf")) {
        std::ofstream(path_) << text;
    }
    static int& made() {
        static int count = 0;
        return count;
    }
    std::filesystem::path path_;
};

} // namespace vantaborne::testing::sound
