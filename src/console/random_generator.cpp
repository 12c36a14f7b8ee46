/*
 * Multiplies, adds and masks a 24-bit state for each draw; seeding keeps the low byte, so the same
 * seed can start different sequences.
 */
#include "console/random_generator.hpp"

#include <bit>

namespace vantaborne {

namespace {
constexpr std::uint32_t kStateMask = 0xFFFFFF;
}

void RandomGenerator::randomize(double seed) {
    const auto bits = std::bit_cast<std::uint64_t>(seed);
    const auto top = static_cast<std::uint32_t>((bits >> 48) & 0xFFFF);
    const auto next = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);
    state_ = (state_ & 0xFF) | (((top ^ next) & 0xFFFF) << 8);
}

float RandomGenerator::randomUnit() {
    state_ = static_cast<std::uint32_t>(
        (static_cast<std::uint64_t>(state_) * 16598013u + 12820163u) & kStateMask);
    // A float holds 24 bits exactly, so state 0xFFFFFF stays just below 1.
    return static_cast<float>(state_) / static_cast<float>(1u << 24);
}

} // namespace vantaborne
