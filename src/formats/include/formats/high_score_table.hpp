#pragma once
// The ten places of the high-score table, place 1 the best, and the high-score file that holds
// them: twenty fields, for each place a text field (the name) and a number field (the points),
// each on a line of its own ended by CR LF.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

// The longest high-score file that is read. Every table the game writes is far shorter (ten
// names of at most 18 characters, quoted, with their points: under 400 bytes), and so is any a
// person would make by hand with names as long as a row shows; a longer file is no table
// (code 62, as for one cut short) and is never read beyond this.
inline constexpr std::size_t kHighScoreFileLimit = 4096;

// The table the bytes hold. Exactly 20 fields are read and whatever follows them is ignored.
// Throws GameError(kInputPastEnd) when the bytes end before a field's first non-blank byte.
HighScoreTable parseHighScores(std::span<const std::uint8_t> bytes);

// The file's bytes for the table. The same table always gives the same bytes.
std::string formatHighScores(const HighScoreTable& table);

// A name as its line holds it: the name's bytes, or the name between double quotes when the
// plain line would not read back as the same name (a comma, a line end, a blank or a tab at
// the start, a blank at the end). A name that begins with a double quote gets a tab in front.
std::string nameField(std::string_view name);

// Puts the entry in the first place whose points are less than its own (an old entry with
// equal points stays above it); the places below move down one and the old place 10 is gone.
// Returns the place taken, or 0 when the entry does not beat place 10 and nothing changes.
int placeEntry(HighScoreTable& table, HighScoreEntry entry);

} // namespace vantaborne
