#include "sound/sample_clock.hpp"

#include <algorithm>
#include <cmath>

namespace vantaborne::sound {

namespace {
// How fast the offset sinks back, in samples per sample of stream handed over: a device up to
// this much slower than the steady clock is followed (SDL's disk writer on a busy machine runs
// a tenth slow), and a burst of early callbacks is forgotten within a few buffers.
constexpr double kSinkRate = 0.2;
} // namespace

SampleClock::SampleClock(int sampleRate, Instant origin, Instant latency)
    : rate_(sampleRate), origin_(origin), latency_(0) {
    latency_ = samplesIn(latency);
}

double SampleClock::nominalPosition(Instant when) const {
    return static_cast<double>((when - origin_).count()) * rate_ / 1e9;
}

std::int64_t SampleClock::positionOf(Instant when) const {
    return std::llround(nominalPosition(when) + offset_) + latency_;
}

std::int64_t SampleClock::samplesIn(Instant duration) const {
    return std::llround(static_cast<double>(duration.count()) * rate_ / 1e9);
}

void SampleClock::observe(std::int64_t filledUpTo, Instant now) {
    const double measured = static_cast<double>(filledUpTo) - nominalPosition(now);
    const double sunk = offset_ - kSinkRate * static_cast<double>(filledUpTo - lastFilled_);
    offset_ = std::max(measured, sunk);
    lastFilled_ = filledUpTo;
}

} // namespace vantaborne::sound
