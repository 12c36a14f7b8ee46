#include "sound/square_wave.hpp"

#include <cmath>

namespace vantaborne::sound {

namespace {
// The integral of a square wave of height 1 from phase 0 to `phase` (in cycles): it rises in
// the high half and falls back to 0 in the low half of each cycle.
double integral(double phase) {
    const double within = phase - std::floor(phase);
    return within < 0.5 ? within : 1.0 - within;
}
} // namespace

SquareWave::SquareWave(int sampleRate, double amplitude)
    : sampleRate_(sampleRate), peak_(amplitude * 32767.0) {}

std::int16_t SquareWave::next(int hertz) {
    if (hertz <= 0) {
        return 0;
    }
    const double step = static_cast<double>(hertz) / sampleRate_;
    const double average = (integral(phase_ + step) - integral(phase_)) / step;
    phase_ += step;
    phase_ -= std::floor(phase_);
    return static_cast<std::int16_t>(std::lround(average * peak_));
}

} // namespace vantaborne::sound
