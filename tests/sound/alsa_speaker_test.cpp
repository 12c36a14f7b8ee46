// ALSA's default device as the speaker opens it, through configurations of the test's own.

#include "sound/alsa_config.hpp"
#include "sound/alsa_speaker.hpp"
#include "sound/captured_standard_error.hpp"
#include "sound/open_speaker.hpp"
#include "sound/scoped_environment.hpp"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace vantaborne::testing::sound {
namespace {

using vantaborne::sound::AlsaPcm;
using vantaborne::sound::SoundUnavailable;

// Reads the whole file as bytes and copies them into samples in the machine's own byte order. An
// odd last byte is dropped, and a file that can't be opened gives an empty vector, not an
// exception.
std::vector<std::int16_t> samplesIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

TEST(AlsaPcm, PlaysSixteenBitMonoSamplesAsTheyAreWritten) {
    // The process id keeps test runs going on at the same time out of each other's recording.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("vantaborne-pcm-" + std::to_string(::getpid()) + ".raw");
    const AlsaConfig config = AlsaConfig::recordingTo(file);
    const ScopedEnvironment environment({{"ALSA_CONFIG_PATH", config.path()}});
    std::vector<std::int16_t> written(1000);
    for (std::size_t i = 0; i < written.size(); ++i) {
        // The remainder runs from 0 to 4000, so samples lie between -2000 and 2000: i = 0 gives
        // -2000, i = 109 gives 4033 % 4001 - 2000 = -1968. No value repeats within the 1000, so a
        // lost, doubled or swapped sample shows.
        written[i] = static_cast<std::int16_t>(i * 37 % 4001 - 2000);
    }
    {
        // The inner scope destroys the device before the file is read back.
        AlsaPcm pcm;
        // A short buffer of a few periods of a few milliseconds.
        EXPECT_GE(pcm.periodSamples(), 96);
        EXPECT_LE(pcm.periodSamples(), 480);
        EXPECT_GE(pcm.bufferSamples(), pcm.periodSamples());
        // At 48000 samples a second this is 2400 samples, or 50 ms.
        EXPECT_LE(pcm.bufferSamples(), 48000 / 20);
        ASSERT_TRUE(pcm.write(written));
    }
    EXPECT_EQ(samplesIn(file), written);
    std::filesystem::remove(file);
}

TEST(AlsaPcm, ADeviceThatCannotBeOpenedIsUnavailableAndQuiet) {
    const AlsaConfig noCard = AlsaConfig::withoutCard();
    const std::string missing =
        (std::filesystem::temp_directory_path() / "vantaborne-no-such-alsa.conf").string();
    // One configuration has no card, the other path names no file.
    for (const std::string& path : {noCard.path(), missing}) {
        SCOPED_TRACE(path);
        const ScopedEnvironment environment({{"ALSA_CONFIG_PATH", path}});
        CapturedStandardError captured;
        EXPECT_THROW(AlsaPcm(), SoundUnavailable);
        EXPECT_EQ(captured.text(), "");
    }
}

} // namespace
} // namespace vantaborne::testing::sound
