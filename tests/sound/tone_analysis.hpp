#pragma once
// Reading tones back out of recorded samples: where the sounds are, where the wave changes
// sign, and how the cycles counted there compare with the tones that were meant.

#include "console/clock_ticks.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace vantaborne::testing::sound {

// A stretch of the recording, in sample positions, end exclusive.
struct Stretch {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::int64_t length() const { return end - begin; }
};

// A tone as the game asks for it.
struct ToneRequest {
    int hertz;
    double ticks;
};

// The sounds in `samples`: runs of sound parted by at least `minSilence` zero samples.
inline std::vector<Stretch> soundsIn(std::span<const std::int16_t> samples,
                                     std::int64_t minSilence = 3) {
    std::vector<Stretch> sounds;
    std::int64_t zeros = minSilence;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(samples.size()); ++i) {
        if (samples[static_cast<std::size_t>(i)] == 0) {
            ++zeros;
            continue;
        }
        if (zeros >= minSilence) {
            sounds.push_back(Stretch{i, i + 1});
        }
        sounds.back().end = i + 1;
        zeros = 0;
    }
    return sounds;
}

// The positions inside `stretch` whose sample has the other sign than the last non-zero
// sample before it.
inline std::vector<std::int64_t> signChanges(std::span<const std::int16_t> samples,
                                             Stretch stretch) {
    std::vector<std::int64_t> changes;
    int last = 0;
    const std::int64_t end = std::min(stretch.end, static_cast<std::int64_t>(samples.size()));
    for (std::int64_t i = std::max<std::int64_t>(stretch.begin, 0); i < end; ++i) {
        const int sign =
            (samples[static_cast<std::size_t>(i)] > 0) - (samples[static_cast<std::size_t>(i)] < 0);
        if (sign != 0) {
            if (last != 0 && sign != last) {
                changes.push_back(i);
            }
            last = sign;
        }
    }
    return changes;
}

// The frequency of the wave in `stretch`: half-cycles counted between its first and last sign
// change, over the time between them. 0 when there are fewer than three changes.
inline double frequencyIn(std::span<const std::int16_t> samples, Stretch stretch, int rate) {
    const std::vector<std::int64_t> changes = signChanges(samples, stretch);
    if (changes.size() < 3) {
        return 0.0;
    }
    const double seconds = static_cast<double>(changes.back() - changes.front()) / rate;
    return static_cast<double>(changes.size() - 1) / 2.0 / seconds;
}

// The number of samples `ticks` clock ticks take at `rate`.
inline double samplesInTicks(double ticks, int rate) {
    return ticks / kTicksPerSecond * rate;
}

// How far the wave in one stretch of a glide is off: counted / meant cycles - 1.
struct GroupError {
    Stretch stretch;
    double error;
};

// Compares a run of back-to-back tones with the sound that starts at `soundBegin`: the run is
// cut into groups of `group` tones, and in each group's stretch the half-cycles counted
// between its first and last sign change are set against the cycles the tones make there.
inline std::vector<GroupError> glideErrors(std::span<const std::int16_t> samples,
                                           std::int64_t soundBegin,
                                           std::span<const ToneRequest> tones, int rate,
                                           int group) {
    // The run's boundaries and the cycles made up to each, from the sound's first sample.
    std::vector<double> boundary{0.0};
    std::vector<double> cycles{0.0};
    for (const ToneRequest& tone : tones) {
        const double length = samplesInTicks(tone.ticks, rate);
        boundary.push_back(boundary.back() + length);
        cycles.push_back(cycles.back() + tone.hertz * length / rate);
    }
    // The cycles meant from the sound's start up to a (fractional) sample position.
    const auto phaseAt = [&](double position) {
        const auto next = std::upper_bound(boundary.begin(), boundary.end(), position);
        const std::size_t i = static_cast<std::size_t>(next - boundary.begin()) - 1;
        if (i >= tones.size()) {
            return cycles.back();
        }
        return cycles[i] + tones[i].hertz * (position - boundary[i]) / rate;
    };
    std::vector<GroupError> errors;
    for (std::size_t first = 0; first < tones.size(); first += static_cast<std::size_t>(group)) {
        const std::size_t last = std::min(tones.size(), first + static_cast<std::size_t>(group));
        const Stretch stretch{soundBegin + std::llround(boundary[first]),
                              soundBegin + std::llround(boundary[last])};
        const std::vector<std::int64_t> changes = signChanges(samples, stretch);
        if (changes.size() < 3) {
            errors.push_back({stretch, 1.0}); // too short to measure: a fault of the test
            continue;
        }
        // A change at position p happened between samples p - 1 and p.
        const double from = static_cast<double>(changes.front() - soundBegin) - 0.5;
        const double to = static_cast<double>(changes.back() - soundBegin) - 0.5;
        const double counted = static_cast<double>(changes.size() - 1) / 2.0;
        errors.push_back({stretch, counted / (phaseAt(to) - phaseAt(from)) - 1.0});
    }
    return errors;
}

// The tones the game plays, in order.
inline std::vector<ToneRequest> countdownTones() {
    std::vector<ToneRequest> tones;
    for (int step = 0; step < 10; ++step) {
        tones.push_back({780 + 50 * step, 1.0});
    }
    return tones;
}

inline std::vector<ToneRequest> missSweep() {
    std::vector<ToneRequest> tones;
    for (int hertz = 1000; hertz >= 165; hertz -= 5) {
        tones.push_back({hertz, 0.1});
    }
    return tones;
}

inline std::vector<ToneRequest> fanfare() {
    std::vector<ToneRequest> tones;
    for (int hertz = 120; hertz <= 500; ++hertz) {
        tones.push_back({hertz, 0.1});
    }
    tones.push_back({1000, 5.0});
    return tones;
}

// The largest magnitude in the samples.
inline int peakOf(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (const std::int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

} // namespace vantaborne::testing::sound
