#pragma once
// Where on the audio stream a moment of the steady clock falls.
//
// The device asks for samples in buffers; each request says how far the stream has been
// filled at that moment. A tone meant for instant t goes to the stream position
// t * rate + offset + latency, where the offset keeps the position of "now" just past the
// samples already handed over, and the small fixed latency leaves room for the next request.
// The offset rises at once when the device gets ahead (a tone must never land on samples
// already gone) and sinks back slowly when it falls behind, so that neither callback jitter
// nor a device clock that runs a little fast or slow makes the tones drift from the game.

#include "platform/platform.hpp"

#include <cstdint>

namespace vantaborne::sound {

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

} // namespace vantaborne::sound
