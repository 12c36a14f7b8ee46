#pragma once
// What the fuzz targets of the question readers check every text they give against.

#include <algorithm>
#include <string>

namespace vantaborne::fuzzing {

// True for a text of at most `limit` characters, none of them a control code: a text that
// fits its place on the screen as the volume rules have it.
inline bool fitsScreen(const std::string& text, std::size_t limit) {
    return text.size() <= limit && std::all_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) >= 32;
           });
}

} // namespace vantaborne::fuzzing
