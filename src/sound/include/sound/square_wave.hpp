#pragma once
// The speaker's voice: a square wave whose phase runs on from one tone to the next, so that a
// run of short tones of changing pitch glides instead of clicking.

#include <cstdint>

namespace vantaborne::sound {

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

} // namespace vantaborne::sound
