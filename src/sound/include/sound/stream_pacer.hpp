#pragma once
// Keeps a device that takes samples faster than it plays them (ALSA's null and file outputs
// take them at once) from running ahead of the steady clock, which would push every tone far
// into the future and keep the device's thread busy.
//
// The pacer reckons when the end of the stream handed over will be heard; when that is more
// than the slack ahead of the clock, the writer is to pause. A device that paces itself makes
// its writes wait, and after each such wait the reckoning moves a little nearer the clock, so
// that a device whose clock runs fast is never held back into running dry; a device that is
// behind resets it to the clock.

#include "platform/platform.hpp"

#include <cstdint>

namespace vantaborne::sound {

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
