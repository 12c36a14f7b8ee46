#pragma once
// DisplayMode: the one number of "monitor.dat", which chooses the title picture and the colours
// of the menu highlight and of the game frame.

#include <filesystem>
#include <string_view>

namespace vantaborne {

// Reads the first item of the display configuration file as a number. A missing file is code
// 53, a file with no item at all code 62.
float readDisplayMode(const std::filesystem::path& path);

// The value of the configuration's first item: the number it begins with ("1", " 0", "1.0",
// "+1", "2e0"), or 0 when it begins with no number at all ("mono", ".", "-"). A number too
// large or too small to hold counts as neither 1 nor 0.
float displayModeValue(std::string_view item);

} // namespace vantaborne
