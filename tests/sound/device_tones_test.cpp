// The game's tunes through the real speaker into a file of raw samples, by way of SDL's disk
// audio driver and of ALSA's file output; the tones are then read back from the samples.

#include "console/console.hpp"
#include "platform/speaker.hpp"
#include "sound/alsa_config.hpp"
#include "sound/game_tunes.hpp"
#include "sound/open_speaker.hpp"
#include "sound/real_time_platform.hpp"
#include "sound/scoped_environment.hpp"
#include "sound/tone_analysis.hpp"
#include "sound/tone_stream.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vantaborne::testing::sound {
namespace {

using vantaborne::sound::kStreamSampleRate;

// What a tune left behind: the samples the device wrote, the tones the console handed over,
// and how fast the device played against the steady clock (the disk driver paces itself by
// sleeping, so it runs a little slow, more so on a busy machine).
struct Take {
    std::vector<std::int16_t> samples;
    std::vector<ToneCall> calls;
    double deviceSpeed = 1.0;
};

constexpr int kRate = kStreamSampleRate;

// A way to the sound device that records what it plays into a raw sample file.
struct Recorder {
    const char* name;
    // The environment that sends the speaker's samples to `file`.
    std::vector<ScopedEnvironment::Setting> (*settings)(const std::string& file,
                                                        const std::string& alsaConfig);
};

// SDL's disk driver, which plays in real time.
std::vector<ScopedEnvironment::Setting> sdlDisk(const std::string& file, const std::string&) {
    return {{"VANTABORNE_SOUND", "sdl"}, {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", file}};
}

// ALSA's file output, which takes samples as fast as they come: the speaker paces it.
std::vector<ScopedEnvironment::Setting> alsaFile(const std::string&,
                                                 const std::string& alsaConfig) {
    return {{"VANTABORNE_SOUND", "alsa"}, {"ALSA_CONFIG_PATH", alsaConfig}};
}

// A raw sample file of its own for each test, removed at the end.
class RecordingDevice : public ::testing::TestWithParam<Recorder> {
protected:
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("vantaborne-sound-" + std::to_string(::getpid()) + "-" +
         std::to_string(std::hash<std::string>{}(
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) +
         ".raw");
    const AlsaConfig alsaConfig = AlsaConfig::recordingTo(file);
    ScopedEnvironment environment{GetParam().settings(file.string(), alsaConfig.path())};

    void TearDown() override { std::filesystem::remove(file); }

    // Plays `tune` through a console whose tones go to the speaker, lets the last tone finish
    // and reads back what the device wrote.
    template <typename Tune> Take record(Tune tune) {
        Take take;
        const auto opened = std::chrono::steady_clock::now();
        {
            const std::unique_ptr<Speaker> speaker = openSpeaker();
            if (dynamic_cast<SilentSpeaker*>(speaker.get()) != nullptr) {
                ADD_FAILURE() << "the recording device did not open";
                return take;
            }
            RealTimePlatform platform(*speaker);
            // The device's own clock: the samples it has written to the recording so far.
            platform.devicePosition = [this] {
                std::error_code unknown;
                const auto bytes = std::filesystem::file_size(file, unknown);
                return unknown ? std::int64_t{-1}
                               : static_cast<std::int64_t>(bytes / sizeof(std::int16_t));
            };
            Console console(platform);
            tune(console);
            // The last tone plays out (the disk driver may lag the game by a few tenths).
            std::this_thread::sleep_for(std::chrono::seconds(1));
            take.calls = platform.calls();
        }
        const std::chrono::duration<double> played = std::chrono::steady_clock::now() - opened;
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        take.samples.resize(bytes.size() / sizeof(std::int16_t));
        std::memcpy(take.samples.data(), bytes.data(), take.samples.size() * sizeof(std::int16_t));
        take.deviceSpeed = static_cast<double>(take.samples.size()) / kRate / played.count();
        return take;
    }
};

double ticksIn(std::int64_t samples) {
    return static_cast<double>(samples) * kTicksPerSecond / kRate;
}

std::vector<int> frequenciesOf(const std::vector<ToneCall>& calls) {
    std::vector<int> hertz;
    for (const ToneCall& call : calls) {
        hertz.push_back(call.hertz);
    }
    return hertz;
}

std::vector<int> frequenciesOf(const std::vector<ToneRequest>& tones) {
    std::vector<int> hertz;
    for (const ToneRequest& tone : tones) {
        hertz.push_back(tone.hertz);
    }
    return hertz;
}

// The back-to-back tones as the console really timed them: each lasts until the next one
// started (the same as its own length unless the machine made the console late).
std::vector<ToneRequest> asTimed(const std::vector<ToneCall>& calls) {
    std::vector<ToneRequest> tones;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Instant until =
            i + 1 < calls.size() ? calls[i + 1].start : calls[i].start + calls[i].duration;
        tones.push_back({calls[i].hertz, durationToTicks(until - calls[i].start)});
    }
    return tones;
}

double totalTicks(const std::vector<ToneRequest>& tones) {
    double ticks = 0.0;
    for (const ToneRequest& tone : tones) {
        ticks += tone.ticks;
    }
    return ticks;
}

TEST_P(RecordingDevice, CountdownRisesOneTickToneAStep) {
    const Take take = record([](Console& c) { playCountdown(c); });
    const std::vector<ToneRequest> tones = countdownTones();
    ASSERT_EQ(frequenciesOf(take.calls), frequenciesOf(tones));
    const std::vector<Stretch> sounds = soundsIn(take.samples);
    ASSERT_EQ(sounds.size(), tones.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(frequencyIn(take.samples, sounds[i], kRate), tones[i].hertz,
                    tones[i].hertz * 0.02);
        EXPECT_NEAR(ticksIn(sounds[i].length()), tones[i].ticks, tones[i].ticks * 0.02);
        if (i > 0) {
            // The timer's steps, on a grid of 18 ticks as the console made them: a handler the
            // busy machine ran late makes one step longer and the next shorter, but the grid
            // stays, so each step is judged by its place on the grid (a step late by more than
            // 12 ticks is two thirds of a step out: a step of the wrong length soon is). In
            // the recording, at the pace the device played, which wanders by several percent
            // while the machine is busy.
            const double sinceFirst =
                durationToTicks(take.calls[i].start - take.calls.front().start);
            EXPECT_NEAR(sinceFirst, 18.0 * static_cast<double>(i), 12.0);
            const double apart = durationToTicks(take.calls[i].start - take.calls[i - 1].start);
            EXPECT_NEAR(ticksIn(sounds[i].begin - sounds[i - 1].begin), apart * take.deviceSpeed,
                        apart * 0.15);
        }
    }
    // On the grid of 18 ticks over the whole countdown, one late handler or not.
    const double steps = static_cast<double>(take.calls.size() - 1);
    EXPECT_NEAR(durationToTicks(take.calls.back().start - take.calls.front().start) / steps, 18.0,
                18.0 * 0.03);
    const int peak = peakOf(take.samples);
    EXPECT_GT(peak, 32767 / 10);
    EXPECT_LT(peak, 32767 / 4);
}

// A call the console made so long after the tone's start (its thread stalled on a busy
// machine) that the speaker's latency cannot hide it: the samples for the start have gone.
bool stalled(const ToneCall& call) {
    return call.handedOver - call.start > std::chrono::milliseconds(15);
}

// The calls at which the device had gained so much on the console since the run of tones began
// that the samples where the tone belonged were already played: its own thread was held up at
// the start of the run and then caught up (as it may on a busy machine), more than the
// speaker's latency of 20 ms. Judged by the device's own clock, the samples it had written at
// each hand-over, against the console's; the recording lags the device by up to a period or
// buffer (10 ms at most, for ALSA and SDL alike), so a gain above 10 ms is taken as one.
struct Overtaken {
    std::int64_t times = 0;
    double samples = 0; // the most the device can have played past the tones' places
};

Overtaken overtakenByTheDevice(const std::vector<ToneCall>& calls) {
    Overtaken overtaken;
    if (calls.empty() || calls.front().deviceAt < 0) {
        return overtaken;
    }
    const auto lead = [&](const ToneCall& call) {
        return static_cast<double>(call.deviceAt) -
               std::chrono::duration<double>(call.handedOver - calls.front().handedOver).count() *
                   kRate;
    };
    const double gain = 0.010 * kRate;
    double lowest = lead(calls.front());
    for (const ToneCall& call : calls) {
        const double now = lead(call);
        if (now - lowest > gain) {
            ++overtaken.times;
            overtaken.samples += now - lowest;
            lowest = now; // a fresh run begins here
        } else {
            lowest = std::min(lowest, now);
        }
    }
    return overtaken;
}

// A run of back-to-back tones must come out as one unbroken sound that follows the tones'
// pitches and lengths, as the console timed them (which is the tune's own timing unless the
// machine held the console up). Only where the console stalled, or the device had already
// played past the place where a tone belonged, may the sound break off and go on after a gap;
// the sound is then checked with the gaps cut out.
void expectOneGlide(const Take& take, const std::vector<ToneRequest>& tune) {
    ASSERT_EQ(frequenciesOf(take.calls), frequenciesOf(tune));
    for (std::size_t i = 0; i < tune.size(); ++i) {
        ASSERT_EQ(take.calls[i].duration, ticksToDuration(tune[i].ticks)) << i;
    }
    const std::vector<ToneRequest> timed = asTimed(take.calls);
    const std::vector<Stretch> sounds = soundsIn(take.samples);
    ASSERT_FALSE(sounds.empty());
    const auto stalls = std::count_if(take.calls.begin(), take.calls.end(), stalled);
    const Overtaken overtaken = overtakenByTheDevice(take.calls);
    EXPECT_LE(static_cast<std::int64_t>(sounds.size()), 1 + stalls + overtaken.times)
        << stalls << " hand-overs late, " << overtaken.times << " overtaken by the device";

    std::vector<std::int16_t> joined;
    std::vector<std::int64_t> splices;
    for (const Stretch& sound : sounds) {
        if (!joined.empty()) {
            splices.push_back(static_cast<std::int64_t>(joined.size()));
        }
        joined.insert(joined.end(), take.samples.begin() + sound.begin,
                      take.samples.begin() + sound.end);
    }
    // Where the device had played past a tone's place, that much of it was never heard.
    const double joinedTicks = ticksIn(static_cast<std::int64_t>(joined.size()));
    EXPECT_LE(joinedTicks, totalTicks(timed) * 1.01);
    EXPECT_GE(joinedTicks, totalTicks(timed) * 0.99 - ticksIn(std::llround(overtaken.samples)));
    // Groups of ten tones; they show the order of the pitches and where each group begins.
    for (const GroupError& group : glideErrors(joined, 0, timed, kRate, 10)) {
        const bool spliced = std::any_of(splices.begin(), splices.end(), [&](std::int64_t at) {
            return at >= group.stretch.begin && at <= group.stretch.end;
        });
        if (!spliced) {
            EXPECT_LT(std::abs(group.error), 0.03)
                << "tones from " << group.stretch.begin << " to " << group.stretch.end;
        }
    }
}

TEST_P(RecordingDevice, MissSweepFallsInOneUnbrokenGlide) {
    const std::vector<ToneRequest> tones = missSweep();
    const Take take = record([&](Console& c) { playBackToBack(c, tones); });
    expectOneGlide(take, tones);
}

TEST_P(RecordingDevice, FanfareRisesThenHoldsItsHighNote) {
    const std::vector<ToneRequest> tones = fanfare();
    const Take take = record([&](Console& c) { playBackToBack(c, tones); });
    expectOneGlide(take, tones);
    // The last group is the 1000 Hz note of 5 ticks alone.
    const std::vector<Stretch> sounds = soundsIn(take.samples);
    ASSERT_FALSE(sounds.empty());
    const Stretch highNote{sounds.back().end - std::llround(samplesInTicks(5.0, kRate)),
                           sounds.back().end};
    EXPECT_NEAR(frequencyIn(take.samples, highNote, kRate), 1000.0, 20.0);
}

INSTANTIATE_TEST_SUITE_P(Devices, RecordingDevice,
                         ::testing::Values(Recorder{"SdlDisk", sdlDisk},
                                           Recorder{"AlsaFile", alsaFile}),
                         [](const ::testing::TestParamInfo<Recorder>& testCase) {
                             return std::string(testCase.param.name);
                         });

} // namespace
} // namespace vantaborne::testing::sound
