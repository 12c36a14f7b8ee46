#pragma once
// Where the real platform sends its tones: a sound device, or nothing at all.

#include "platform/platform.hpp"

#include <memory>

namespace vantaborne {

class Speaker {
public:
    virtual ~Speaker() = default;
    // Sounds a square wave of `hertz` from `start` for `duration`. Instants are read from
    // std::chrono::steady_clock (its time since epoch). Never waits.
    virtual void tone(int hertz, Instant start, Instant duration) = 0;
};

// Plays nothing; the game's timing is the same.
class SilentSpeaker : public Speaker {
public:
    void tone(int, Instant, Instant) override {}
};

} // namespace vantaborne
