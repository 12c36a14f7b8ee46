#pragma once
// The PC clock ticks 18.2 times a second; timers and tones are measured in its ticks.

#include "platform/platform.hpp"

#include <cmath>

namespace vantaborne {

inline constexpr double kTicksPerSecond = 18.2;

// The time `ticks` clock ticks take.
inline Instant ticksToDuration(double ticks) {
    return Instant(std::llround(ticks * 1e9 / kTicksPerSecond));
}

inline double durationToTicks(Instant duration) {
    return static_cast<double>(duration.count()) * kTicksPerSecond / 1e9;
}

// A timer interval of n seconds is counted as 18 n + round(n / 5) ticks.
inline long timerIntervalTicks(long seconds) {
    return 18 * seconds + std::lround(static_cast<double>(seconds) / 5.0);
}

// The time a timer interval of n seconds takes.
inline Instant timerInterval(long seconds) {
    return ticksToDuration(static_cast<double>(timerIntervalTicks(seconds)));
}

} // namespace vantaborne
