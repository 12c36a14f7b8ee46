#pragma once
// The player's two settings in the game folder, each one number in a small file of its own:
//   - the display setting, "monitor.dat" (DisplayMode), which chooses the title picture and the
//     colours of the menu highlight and of the game frame; read, never written;
//   - the extended-time setting, "moretime.dat": how many times as long every time limit of a
//     game is, for a player who needs more time to hear or read a question and answer it. The
//     game writes it when the player changes it; a folder without it plays the standard time.
// Neither file changes anything an earlier version of the game reads: such a version ignores
// "moretime.dat" and plays the folder as it always did.

#include "storage/file_system.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vantaborne {

// Reads the first item of the display configuration file as a number. A missing file is code
// 53, a file with no item at all code 62.
float readDisplayMode(const std::filesystem::path& path);

// The value of the configuration's first item: the number it begins with ("1", " 0", "1.0",
// "+1", "2e0"), or 0 when it begins with no number at all ("mono", ".", "-"). A number too
// large or too small to hold counts as neither 1 nor 0.
float displayModeValue(std::string_view item);

// The factors a player can choose for the time limits, the standard time first. Ten times as
// long is the range the Web Content Accessibility Guidelines ask of an adjustable time limit.
inline constexpr std::array<int, 4> kTimeFactors = {1, 2, 4, 10};
inline constexpr int kStandardTime = 1;

// The factor `text` names: one of kTimeFactors in digits, with or without an "x" in front
// ("4", "x4", "X10"); nothing for any other text ("3", "x", "4x", " 4").
std::optional<int> timeFactorNamed(std::string_view text);

// The extended-time setting kept at `path`: the factor its first item names (blanks and line
// ends before it skipped, as in "monitor.dat"). A missing or empty file, and one whose first
// item names no factor, give the standard time. A file that is there but cannot be read (not a
// plain file, forbidden) throws GameError with its code, as every data file does.
int readTimeSetting(const std::filesystem::path& path);

// Keeps `factor` at `path` as its digits and CR LF, the file replaced whole (a reader finds the
// old setting or the new one, never a part: safe_file_replace.hpp). A factor that is not one of
// kTimeFactors is code 5; a failure to write throws GameError with its code, the old file left.
void saveTimeSetting(const std::filesystem::path& path, int factor, FileSystem& files);

} // namespace vantaborne
