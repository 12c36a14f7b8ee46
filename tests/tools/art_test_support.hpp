#pragma once
// Helpers for writing small picture sources in tests.

#include <string>
#include <string_view>

namespace vantaborne::art::testing {

// A layer row: the text padded with `fill` to 80 characters (counted as code points) between
// fences; `fill` is one character, in UTF-8. `width` gives a deliberately wrong width.
inline std::string fenced(std::string_view text, std::string_view fill = " ",
                          std::size_t width = 80) {
    std::size_t points = 0;
    for (const char c : text) {
        points += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    std::string row = "|" + std::string(text);
    for (; points < width; ++points) {
        row += fill;
    }
    return row + "|\n";
}

// `count` copies of a row.
inline std::string rows(const std::string& row, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += row;
    }
    return out;
}

} // namespace vantaborne::art::testing
