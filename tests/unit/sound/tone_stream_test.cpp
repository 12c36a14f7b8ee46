// The speaker's samples: the square wave alone, and the tone schedule against a simulated sound
// device, where the game hands over each tone at its start, as the console does, while the
// device asks for 10 ms buffers at its own pace (and, where a test says so, once takes a burst
// of them at once).

#include "console/clock_ticks.hpp"
#include "sound/tone_analysis.hpp"
#include "sound/tone_stream.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace vantaborne::sound {
namespace {

using testing::sound::countdownTones;
using testing::sound::fanfare;
using testing::sound::glideErrors;
using testing::sound::missSweep;
using testing::sound::peakOf;
using testing::sound::samplesInTicks;
using testing::sound::signChanges;
using testing::sound::soundsIn;
using testing::sound::Stretch;
using testing::sound::ToneRequest;

constexpr int kRate = 48000;
constexpr std::size_t kBuffer = 480;
constexpr Instant kLatency = std::chrono::milliseconds(20);
// Steady-clock instants are large; the schedule must cope with them.
constexpr Instant kOpened = std::chrono::hours(900);

// A tone as handed to the schedule: when the game calls, and what it asks for.
struct Call {
    Instant at;
    int hertz;
    Instant start;
    Instant duration;
};

// What a device running `speed` times as fast as the steady clock records, with each buffer
// asked for at its time. `played[i]` is when buffer i was asked for (and heard).
struct Recording {
    std::vector<std::int16_t> samples;
    std::vector<Instant> played;

    Instant heardAt(std::int64_t position) const {
        return played[static_cast<std::size_t>(position) / kBuffer];
    }
};

// Once, at the first request from `at` on, the device takes `buffers` buffers at once and then
// asks for nothing more until it has played them, as a device that fills its whole buffer does.
struct Burst {
    Instant at = Instant::max();
    std::size_t buffers = 1;
};

Recording record(const std::vector<Call>& calls, double speed, Instant until, Burst burst = {}) {
    ToneSchedule schedule(kRate, kOpened, kLatency, 0.2);
    Recording recording;
    const double bufferNanoseconds = 1e9 * kBuffer / kRate / speed;
    const auto timeOf = [&](std::size_t buffer) {
        return kOpened + Instant(std::llround(bufferNanoseconds * static_cast<double>(buffer)));
    };
    std::size_t nextCall = 0;
    for (std::size_t buffer = 0;;) {
        const Instant asked = timeOf(buffer);
        if (asked > until) {
            break;
        }
        for (; nextCall < calls.size() && calls[nextCall].at <= asked; ++nextCall) {
            const Call& call = calls[nextCall];
            schedule.add(call.hertz, call.start, call.duration);
        }
        std::size_t taken = 1;
        if (asked >= burst.at) {
            taken = burst.buffers;
            burst.at = Instant::max();
        }
        std::vector<std::int16_t> out(kBuffer * taken);
        schedule.render(out, asked);
        recording.samples.insert(recording.samples.end(), out.begin(), out.end());
        for (std::size_t i = 0; i < taken; ++i, ++buffer) {
            recording.played.push_back(timeOf(buffer));
        }
    }
    return recording;
}

// The calls the console makes for tones played one after another from `from`: each tone
// starts where the last one ended and is handed over at that moment.
std::vector<Call> backToBack(const std::vector<ToneRequest>& tones, Instant from) {
    std::vector<Call> calls;
    Instant start = from;
    for (const ToneRequest& tone : tones) {
        const Instant duration = ticksToDuration(tone.ticks);
        calls.push_back(Call{start, tone.hertz, start, duration});
        start += duration;
    }
    return calls;
}

// The countdown's calls: one tone at each timer step, 18 ticks apart.
std::vector<Call> countdownCalls(Instant from) {
    std::vector<Call> calls;
    Instant start = from;
    for (const ToneRequest& tone : countdownTones()) {
        calls.push_back(Call{start, tone.hertz, start, ticksToDuration(tone.ticks)});
        start += ticksToDuration(18);
    }
    return calls;
}

// Two sample counts that may differ by `slack` samples of rounding at most.
::testing::AssertionResult samplesNear(std::int64_t actual, std::int64_t expected,
                                       std::int64_t slack) {
    if (actual >= expected - slack && actual <= expected + slack) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " samples, not " << expected << " (give or take " << slack << ")";
}

std::int64_t samplesIn(double ticks) {
    return std::llround(samplesInTicks(ticks, kRate));
}

const Instant kFirstTone = kOpened + std::chrono::milliseconds(300);

// Device speeds against the steady clock: exact, a little slow, a little fast. Between tones
// the schedule follows any of them; within a run of back-to-back tones (which keeps its
// lengths exact) it absorbs a device that gains up to its latency over the run.
class CountdownOnDevice : public ::testing::TestWithParam<double> {};
INSTANTIATE_TEST_SUITE_P(Speeds, CountdownOnDevice, ::testing::Values(1.0, 0.85, 0.97, 1.03));
class GlideOnDevice : public ::testing::TestWithParam<double> {};
INSTANTIATE_TEST_SUITE_P(Speeds, GlideOnDevice, ::testing::Values(1.0, 0.85, 0.97, 1.005));

TEST_P(CountdownOnDevice, TonesSoundWholeAndKeepToTheGamesClock) {
    const std::vector<Call> calls = countdownCalls(kFirstTone);
    const Recording recording =
        record(calls, GetParam(), calls.back().start + std::chrono::seconds(1));
    const std::vector<Stretch> sounds = soundsIn(recording.samples);
    ASSERT_EQ(sounds.size(), calls.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(samplesNear(sounds[i].length(), samplesIn(1.0), 1));
        EXPECT_NEAR(testing::sound::frequencyIn(recording.samples, sounds[i], kRate),
                    calls[i].hertz, calls[i].hertz * 0.01);
        // Heard a little after the game started it, never before, and never drifting away.
        const Instant delay = recording.heardAt(sounds[i].begin) - calls[i].start;
        EXPECT_GE(delay, Instant::zero());
        EXPECT_LE(delay, std::chrono::milliseconds(50));
    }
}

TEST_P(GlideOnDevice, BackToBackTonesGlideWithoutAGap) {
    struct Case {
        const char* name;
        std::vector<ToneRequest> tones;
        double totalTicks;
    };
    const Case cases[] = {{"miss sweep", missSweep(), 16.8}, {"fanfare", fanfare(), 43.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Call> calls = backToBack(c.tones, kFirstTone);
        const Recording recording = record(calls, GetParam(), kFirstTone + std::chrono::seconds(3));
        const std::vector<Stretch> sounds = soundsIn(recording.samples);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_TRUE(samplesNear(sounds[0].length(), samplesIn(c.totalTicks), 1));
        for (const auto& group :
             glideErrors(recording.samples, sounds[0].begin, c.tones, kRate, 10)) {
            EXPECT_LT(std::abs(group.error), 0.01);
        }
        const Instant delay = recording.heardAt(sounds[0].begin) - kFirstTone;
        EXPECT_GE(delay, Instant::zero());
        EXPECT_LE(delay, std::chrono::milliseconds(50));
    }
}

TEST(ToneSchedule, BackToBackTonesContinueOneWave) {
    // Two tenth-tick tones of one pitch make exactly the samples of one fifth-tick tone.
    const Instant tenth = ticksToDuration(0.1);
    const Recording split = record({{kFirstTone, 1000, kFirstTone, tenth},
                                    {kFirstTone + tenth, 1000, kFirstTone + tenth, tenth}},
                                   1.0, kFirstTone + std::chrono::milliseconds(100));
    const Recording whole = record({{kFirstTone, 1000, kFirstTone, tenth + tenth}}, 1.0,
                                   kFirstTone + std::chrono::milliseconds(100));
    EXPECT_EQ(split.samples, whole.samples);
}

TEST(ToneSchedule, ALateStartHoldsTheGlideButARestStaysARest) {
    // The sweep with every tenth tone handed over `lateness` after the last one ended, as the
    // console does when its thread wakes late; the tones after it follow on from it.
    struct Case {
        std::chrono::milliseconds lateness;
        std::size_t sounds;
    };
    for (const Case c :
         {Case{std::chrono::milliseconds(3), 1}, Case{std::chrono::milliseconds(12), 1},
          Case{std::chrono::milliseconds(100), 17}}) {
        SCOPED_TRACE(c.lateness.count());
        std::vector<Call> calls;
        Instant start = kFirstTone;
        std::vector<ToneRequest> tones = missSweep();
        for (std::size_t i = 0; i < tones.size(); ++i) {
            if (i > 0 && i % 10 == 0) {
                start += c.lateness;
            }
            const Instant duration = ticksToDuration(tones[i].ticks);
            calls.push_back(Call{start, tones[i].hertz, start, duration});
            start += duration;
        }
        const Recording recording = record(calls, 1.0, start + std::chrono::milliseconds(200));
        const std::vector<Stretch> sounds = soundsIn(recording.samples);
        ASSERT_EQ(sounds.size(), c.sounds);
        // Heard for as long as the game took, from first start to last end.
        EXPECT_TRUE(samplesNear(
            sounds.back().end - sounds.front().begin,
            std::llround(static_cast<double>((start - kFirstTone).count()) * kRate / 1e9), 2));
    }
}

TEST(ToneSchedule, SilentToneKeepsTheRunInStep) {
    // A tone of 0 Hz in a run is a rest of its length; the tone after it keeps its place.
    const std::vector<Call> calls = backToBack({{1000, 1.0}, {0, 1.0}, {1000, 1.0}}, kFirstTone);
    const Recording recording = record(calls, 1.0, kFirstTone + std::chrono::milliseconds(500));
    const std::vector<Stretch> sounds = soundsIn(recording.samples);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(samplesNear(sounds[1].begin - sounds[0].begin, samplesIn(2.0), 1));
    EXPECT_TRUE(samplesNear(sounds[1].length(), samplesIn(1.0), 1));
}

TEST(ToneSchedule, LateToneSoundsAtOnceForItsWholeLength) {
    // Handed over half a second after its start: heard at once, not cut short.
    const Instant start = kFirstTone;
    const Recording recording =
        record({{start + std::chrono::milliseconds(500), 880, start, ticksToDuration(2.0)}}, 1.0,
               start + std::chrono::seconds(1));
    const std::vector<Stretch> sounds = soundsIn(recording.samples);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(samplesNear(sounds[0].length(), samplesIn(2.0), 1));
    const Instant delay =
        recording.heardAt(sounds[0].begin) - (start + std::chrono::milliseconds(500));
    EXPECT_GE(delay, Instant::zero());
    EXPECT_LE(delay, std::chrono::milliseconds(50));
}

TEST(ToneSchedule, ToneAfterARestWaitsForALongToneLaidOutAfterABurst) {
    // The device takes 100 ms at once just before a long tone, which is laid out after the
    // burst; while it sounds, the schedule drifts back towards the clock. The short tone after
    // the rest then comes back early on the clock's reckoning, but it must wait for the long
    // tone, not cut into it: both are heard whole, the rest shrunk at most to nothing.
    const Instant longTone = ticksToDuration(10.0);
    const Instant shortTone = ticksToDuration(1.0);
    for (const auto rest : {std::chrono::milliseconds(60), std::chrono::milliseconds(80),
                            std::chrono::milliseconds(150)}) {
        SCOPED_TRACE(rest.count());
        const Instant second = kFirstTone + longTone + rest;
        const Recording recording =
            record({{kFirstTone, 1000, kFirstTone, longTone}, {second, 680, second, shortTone}},
                   1.0, second + std::chrono::seconds(1),
                   Burst{kFirstTone - std::chrono::milliseconds(10), 10});
        const std::vector<Stretch> sounds = soundsIn(recording.samples);
        ASSERT_FALSE(sounds.empty());
        std::int64_t heard = 0;
        for (const Stretch& sound : sounds) {
            heard += sound.length();
        }
        EXPECT_TRUE(samplesNear(heard, samplesIn(10.0) + samplesIn(1.0), 1));
        const Stretch first{sounds.front().begin, sounds.front().begin + samplesIn(10.0)};
        const Stretch last{sounds.back().end - samplesIn(1.0), sounds.back().end};
        EXPECT_NEAR(testing::sound::frequencyIn(recording.samples, first, kRate), 1000, 10);
        EXPECT_NEAR(testing::sound::frequencyIn(recording.samples, last, kRate), 680, 7);
        EXPECT_GE(last.begin, first.end);
        EXPECT_LE(last.begin - first.end,
                  std::llround(static_cast<double>(rest.count()) * kRate / 1000.0));
    }
}

TEST(ToneSchedule, ModestSquareWaveAndTrueSilenceAround) {
    const std::vector<Call> calls = countdownCalls(kFirstTone);
    const Recording recording = record(calls, 1.0, calls.back().start + std::chrono::seconds(1));
    const int peak = testing::sound::peakOf(recording.samples);
    EXPECT_GT(peak, 32767 / 10);
    EXPECT_LT(peak, 32767 / 4);
    // Before the first tone and after the tones, nothing but zeros.
    const std::vector<Stretch> sounds = soundsIn(recording.samples, 1);
    ASSERT_FALSE(sounds.empty());
    EXPECT_GT(sounds.front().begin, 0);
    EXPECT_LT(sounds.back().end, static_cast<std::int64_t>(recording.samples.size()));
}

TEST(SquareWave, MakesItsFrequencyAtEveryPitchForOneSecond) {
    // Low and high tones of the game, and pitches whose periods are no whole number of samples.
    for (const int hertz : {37, 120, 165, 780, 1000, 1230, 4999, 12000}) {
        SCOPED_TRACE(hertz);
        SquareWave wave(kRate, 0.2);
        std::vector<std::int16_t> second(kRate);
        for (std::int16_t& sample : second) {
            sample = wave.next(hertz);
        }
        EXPECT_NEAR(static_cast<double>(signChanges(second, Stretch{0, kRate}).size()), 2.0 * hertz,
                    1.0);
        EXPECT_NEAR(peakOf(second), 0.2 * 32767, 1.0);
    }
}

TEST(SquareWave, NoFrequencyIsSilence) {
    SquareWave wave(kRate, 0.2);
    for (const int hertz : {0, -5}) {
        EXPECT_EQ(wave.next(hertz), 0);
    }
}

} // namespace
} // namespace vantaborne::sound
