#pragma once
// The stream of samples a sound device plays, shared by the game's thread and the device's.
//
// The game's thread only adds each tone to the schedule under a mutex and returns; the
// device's thread renders the next buffer under the same mutex whenever the device has room.
// Both hold the lock for microseconds, so the game never waits for the device. The schedule
// maps steady-clock instants to stream positions with a small fixed latency (see SampleClock),
// so tones keep to the game's clock however long the game runs.

#include "platform/platform.hpp"
#include "sound/tone_schedule.hpp"

#include <cstdint>
#include <mutex>
#include <span>

namespace vantaborne::sound {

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

// The steady clock's time since its epoch, the form the speaker's instants take.
Instant steadyNow();

} // namespace vantaborne::sound
