#include "sound/stream_pacer.hpp"

#include <algorithm>
#include <chrono>

namespace vantaborne::sound {

namespace {
// A write that took this long waited for the device.
constexpr Instant kWaited = std::chrono::milliseconds(1);
// How much nearer to the clock the stream's end is taken to be after each such wait: enough
// to follow a device clock several percent fast, little enough that a write which was merely
// slow (a busy disk under ALSA's file output) lets no burst of samples through.
constexpr Instant kStepBack = std::chrono::microseconds(500);
} // namespace

StreamPacer::StreamPacer(int sampleRate, Instant origin, Instant slack)
    : rate_(sampleRate), origin_(origin), slack_(slack) {}

Instant StreamPacer::durationOf(std::int64_t samples) const {
    return Instant(samples * 1'000'000'000 / rate_);
}

Instant StreamPacer::pauseAfter(std::int64_t written, Instant began, Instant now) {
    Instant ahead = origin_ + durationOf(written) - now;
    if (ahead < Instant::zero()) {
        // The device fell behind: the stream's end is heard about now.
        origin_ -= ahead;
        ahead = Instant::zero();
    } else if (now - began >= kWaited) {
        // The device set the pace: it plays no later than the pacer thought.
        const Instant step = std::min(ahead, kStepBack);
        origin_ -= step;
        ahead -= step;
    }
    return ahead > slack_ ? ahead - slack_ : Instant::zero();
}

} // namespace vantaborne::sound
