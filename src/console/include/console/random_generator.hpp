#pragma once
// The game's random numbers: a 24-bit linear congruential generator.

#include <cstdint>

namespace vantaborne {

class RandomGenerator {
public:
    // Replaces bits 8 to 23 of the state by the exclusive or of the seed's two most
    // significant 16-bit words, keeping bits 0 to 7.
    void randomize(double seed);
    // The next number of the sequence: a multiple of 2^-24, at least 0 and below 1.
    float randomUnit();

    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 327680;
};

} // namespace vantaborne
