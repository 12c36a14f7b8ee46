#pragma once
// The ten places of the high-score table, place 1 the best.

#include <array>
#include <string>

namespace vantaborne {

inline constexpr int kHighScorePlaces = 10;

struct HighScoreEntry {
    std::string name; // bytes of code page 437
    float points = 0;
    friend bool operator==(const HighScoreEntry&, const HighScoreEntry&) = default;
};

struct HighScoreTable {
    // Index 0 is place 1.
    std::array<HighScoreEntry, kHighScorePlaces> places{};

    HighScoreEntry& place(int k) { return places[static_cast<std::size_t>(k - 1)]; }
    const HighScoreEntry& place(int k) const { return places[static_cast<std::size_t>(k - 1)]; }
    friend bool operator==(const HighScoreTable&, const HighScoreTable&) = default;
};

} // namespace vantaborne
