#include "sound/square_wave.hpp"
#include "sound/tone_analysis.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace vantaborne::sound {
namespace {

using testing::sound::peakOf;
using testing::sound::signChanges;
using testing::sound::Stretch;

TEST(SquareWave, MakesItsFrequencyAtEveryPitchForOneSecond) {
    constexpr int kRate = 48000;
    // Low and high tones of the game, and pitches whose periods are no whole number of samples.
    for (const int hertz : {37, 120, 165, 780, 1000, 1230, 4999, 12000}) {
        SCOPED_TRACE(hertz);
        SquareWave wave(kRate, 0.2);
        std::vector<std::int16_t> second(kRate);
        for (std::int16_t& sample : second) {
            sample = wave.next(hertz);
        }
        EXPECT_NEAR(static_cast<double>(signChanges(second, Stretch{0, kRate}).size()), 2.0 * hertz,
                    1.0);
        EXPECT_NEAR(peakOf(second), 0.2 * 32767, 1.0);
    }
}

TEST(SquareWave, NoFrequencyIsSilence) {
    SquareWave wave(48000, 0.2);
    for (const int hertz : {0, -5}) {
        EXPECT_EQ(wave.next(hertz), 0);
    }
}

} // namespace
} // namespace vantaborne::sound
