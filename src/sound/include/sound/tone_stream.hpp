#pragma once
// The speaker's tones turned into samples, the same for every sound device: a square wave, the
// clock that places a moment of the game on the sample stream, the schedule of tones still to
// be heard, the stream shared by the game's thread and the device's, and the pacer that keeps
// a device that takes samples at once from running ahead of the clock.
//
// The stream's samples are signed 16-bit in the machine's byte order, one channel, at
// kStreamSampleRate unless a device asks for another rate, which is then used.

#include "platform/platform.hpp"

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>

namespace vantaborne::sound {

inline constexpr int kStreamSampleRate = 48000;

// The steady clock's time since its epoch, the form the speaker's instants take.
Instant steadyNow();

// The speaker's voice: a square wave whose phase runs on from one tone to the next, so that a
// run of short tones of changing pitch glides instead of clicking.
class SquareWave {
public:
    // `amplitude` is the wave's height as a fraction of the sample range (0 to 1).
    SquareWave(int sampleRate, double amplitude);

    // The next sample of a square wave of `hertz`, continuing from where the last one left the
    // phase. Each sample is the wave's average over the sample's span, which keeps the edges
    // of high tones from rasping. A frequency of 0 or less gives silence.
    std::int16_t next(int hertz);
    // Starts the next wave at the beginning of a cycle (after a silence).
    void restart() { phase_ = 0.0; }

private:
    int sampleRate_;
    double peak_;
    double phase_ = 0.0; // in cycles, 0 to 1: high for the first half, low for the second
};

// Where on the audio stream a moment of the steady clock falls.
//
// The device asks for samples in buffers; each request says how far the stream has been
// filled at that moment. A tone meant for instant t goes to the stream position
// t * rate + offset + latency, where the offset keeps the position of "now" just past the
// samples already handed over, and the small fixed latency leaves room for the next request.
// The offset rises at once when the device gets ahead (a tone must never land on samples
// already gone) and sinks back slowly when it falls behind, so that neither callback jitter
// nor a device clock that runs a little fast or slow makes the tones drift from the game.
class SampleClock {
public:
    // `origin` is an instant near the opening of the device (the stream's position 0).
    SampleClock(int sampleRate, Instant origin, Instant latency);

    // The stream position at which a sound meant for `when` is to be heard.
    std::int64_t positionOf(Instant when) const;
    // The number of samples `duration` takes at the stream's rate.
    std::int64_t samplesIn(Instant duration) const;
    // The device has been handed the stream up to `filledUpTo` at the moment `now`.
    void observe(std::int64_t filledUpTo, Instant now);

    int rate() const { return rate_; }

private:
    double nominalPosition(Instant when) const;

    int rate_;
    Instant origin_;
    std::int64_t latency_;
    double offset_ = 0.0;
    std::int64_t lastFilled_ = 0;
};

// The tones still to be heard, laid out on the audio stream, and the samples they make.
//
// The game hands over each tone when it starts (never waiting); the audio device asks for the
// next buffer of samples whenever it has room. Both meet here, under the caller's lock. Tones
// that follow one another (a start equal to the previous tone's end, as when the game waited
// for it, or a few milliseconds later) are placed end to end on the stream and share one
// continuous wave, so a run of short tones becomes one glide; a tone after a pause starts a
// fresh run where the sample clock puts its start.
class ToneSchedule {
public:
    // `origin` and `latency` as for SampleClock; `amplitude` as for SquareWave.
    ToneSchedule(int sampleRate, Instant origin, Instant latency, double amplitude);

    // A square wave of `hertz` from `start` for `duration` (steady-clock instants).
    void add(int hertz, Instant start, Instant duration);
    // Fills `out` with the next samples of the stream; `now` is the moment the device asks.
    void render(std::span<std::int16_t> out, Instant now);

    // The stream position of the next sample to be rendered.
    std::int64_t rendered() const { return rendered_; }

private:
    struct Tone {
        int hertz;
        std::int64_t begin; // stream positions, end exclusive
        std::int64_t end;
    };
    // The run of back-to-back tones the last tone belongs to: where it started on the steady
    // clock and on the stream, and where its last tone ends on the steady clock.
    struct Run {
        Instant start;
        std::int64_t position;
        Instant end;
    };

    // The stream position of a steady-clock instant, in the frame of the current run.
    std::int64_t positionInRun(Instant when) const;

    SampleClock clock_;
    SquareWave wave_;
    std::deque<Tone> tones_;
    std::optional<Run> run_;
    std::int64_t rendered_ = 0;
    std::int64_t scheduledEnd_ = 0;
    bool sounding_ = false;
};

// The stream of samples a sound device plays, shared by the game's thread and the device's.
//
// The game's thread only adds each tone to the schedule under a mutex and returns; the
// device's thread renders the next buffer under the same mutex whenever the device has room.
// Both hold the lock for microseconds, so the game never waits for the device. The schedule
// maps steady-clock instants to stream positions with a small fixed latency (see SampleClock),
// so tones keep to the game's clock however long the game runs.
class ToneStream {
public:
    // A stream at `sampleRate` whose position 0 is now.
    explicit ToneStream(int sampleRate);

    // From the game's thread: a square wave of `hertz` from `start` for `duration`.
    void add(int hertz, Instant start, Instant duration);
    // From the device's thread: fills `out` with the next samples.
    void fill(std::span<std::int16_t> out);

private:
    std::mutex mutex_;
    ToneSchedule schedule_; // guarded by mutex_
};

// Keeps a device that takes samples faster than it plays them (ALSA's null and file outputs
// take them at once) from running ahead of the steady clock, which would push every tone far
// into the future and keep the device's thread busy.
//
// The pacer reckons when the end of the stream handed over will be heard; when that is more
// than the slack ahead of the clock, the writer is to pause. A device that paces itself makes
// its writes wait, and after each such wait the reckoning moves a little nearer the clock, so
// that a device whose clock runs fast is never held back into running dry; a device that is
// behind resets it to the clock.
class StreamPacer {
public:
    // The stream's position 0 is at `origin`.
    StreamPacer(int sampleRate, Instant origin, Instant slack);

    // A write that began at `began` and returned at `now` has handed over the stream up to
    // `written`: how long the writer is to pause before the next one (zero for none).
    Instant pauseAfter(std::int64_t written, Instant began, Instant now);

private:
    Instant durationOf(std::int64_t samples) const;

    int rate_;
    Instant origin_; // when the stream's position 0 is heard, as far as the pacer knows
    Instant slack_;
};

} // namespace vantaborne::sound
