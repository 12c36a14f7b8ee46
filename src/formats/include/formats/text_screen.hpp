#pragma once
// The shape of the PC text screen, which the console's cells, the screen-image files and every
// layout share: 25 rows of 80 cells, each cell two bytes of video memory (its code page 437
// character, then its attribute), row by row from row 1, column 1.

#include <string_view>

namespace vantaborne {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kRowBytes = 2 * kColumns;
inline constexpr int kScreenBytes = kRows * kRowBytes;

// The column a text centred on the screen starts in: 40 minus half its length, halves going
// to the even neighbour.
int centredColumn(std::string_view text);

} // namespace vantaborne
