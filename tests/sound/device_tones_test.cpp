// The game's tunes through the real speaker and SDL's disk audio driver, which plays in real
// time into a file of raw samples; the tones are then read back from the samples.

#include "console/console.hpp"
#include "platform/speaker.hpp"
#include "sound/game_tunes.hpp"
#include "sound/real_time_platform.hpp"
#include "sound/scoped_environment.hpp"
#include "sound/stream_format.hpp"
#include "sound/tone_analysis.hpp"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vantaborne::testing::sound {
namespace {

using vantaborne::sound::kStreamSampleRate;

// A raw sample file of its own for each test, removed at the end.
class DiskDevice : public ::testing::Test {
protected:
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("vantaborne-sound-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
    ScopedEnvironment environment{{{"SDL_AUDIODRIVER", "disk"},
                                   {"SDL_DISKAUDIOFILE", file.string()},
                                   {"VANTABORNE_SOUND", std::nullopt}}};

    void TearDown() override { std::filesystem::remove(file); }

    // Plays `tune` through a console whose tones go to the speaker, lets the last tone finish
    // and returns the samples the device wrote.
    template <typename Tune> std::vector<std::int16_t> record(Tune tune) {
        {
            const std::unique_ptr<Speaker> speaker = openSpeaker();
            if (dynamic_cast<SilentSpeaker*>(speaker.get()) != nullptr) {
                ADD_FAILURE() << "the disk device did not open";
                return {};
            }
            RealTimePlatform platform(*speaker);
            Console console(platform);
            tune(console);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        return samples;
    }
};

constexpr int kRate = kStreamSampleRate;

double ticksIn(std::int64_t samples) {
    return static_cast<double>(samples) * kTicksPerSecond / kRate;
}

TEST_F(DiskDevice, CountdownRisesOneTickToneAStep) {
    const std::vector<std::int16_t> samples = record([](Console& c) { playCountdown(c); });
    const std::vector<ToneRequest> tones = countdownTones();
    const std::vector<Stretch> sounds = soundsIn(samples);
    ASSERT_EQ(sounds.size(), tones.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(frequencyIn(samples, sounds[i], kRate), tones[i].hertz, tones[i].hertz * 0.02);
        EXPECT_NEAR(ticksIn(sounds[i].length()), 1.0, 0.02);
        if (i > 0) {
            // The timer's steps, 18 ticks apart.
            EXPECT_NEAR(ticksIn(sounds[i].begin - sounds[i - 1].begin), 18.0, 18.0 * 0.03);
        }
    }
    const int peak = peakOf(samples);
    EXPECT_GT(peak, 32767 / 10);
    EXPECT_LT(peak, 32767 / 4);
}

TEST_F(DiskDevice, MissSweepFallsInOneUnbrokenGlide) {
    const std::vector<ToneRequest> tones = missSweep();
    const std::vector<std::int16_t> samples = record([&](Console& c) { playBackToBack(c, tones); });
    const std::vector<Stretch> sounds = soundsIn(samples);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(ticksIn(sounds[0].length()), 16.8, 16.8 * 0.02);
    for (const double error : glideErrors(samples, sounds[0].begin, tones, kRate, 10)) {
        EXPECT_LT(std::abs(error), 0.03);
    }
}

TEST_F(DiskDevice, FanfareRisesThenHoldsItsHighNote) {
    const std::vector<ToneRequest> tones = fanfare();
    const std::vector<std::int16_t> samples = record([&](Console& c) { playBackToBack(c, tones); });
    const std::vector<Stretch> sounds = soundsIn(samples);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(ticksIn(sounds[0].length()), 43.1, 43.1 * 0.02);
    // The glide in groups of ten tones; the last group is the 1000 Hz note of 5 ticks alone.
    for (const double error : glideErrors(samples, sounds[0].begin, tones, kRate, 10)) {
        EXPECT_LT(std::abs(error), 0.03);
    }
    const Stretch highNote{sounds[0].end - std::llround(samplesInTicks(5.0, kRate)), sounds[0].end};
    EXPECT_NEAR(frequencyIn(samples, highNote, kRate), 1000.0, 20.0);
}

} // namespace
} // namespace vantaborne::testing::sound
