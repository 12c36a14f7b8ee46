#pragma once
// How many colours the terminal can show: the 16 of the classic palette, or 24-bit colour in
// which the PC's own palette can be given exactly.

#include <string_view>

namespace vantaborne {

enum class ColorDepth { ansi16, trueColor };

// The depth to use, given the value of the COLORTERM environment variable (empty when it is
// not set): "truecolor" and "24bit" promise 24-bit colour.
ColorDepth colorDepthFromColorTerm(std::string_view colorTerm);

} // namespace vantaborne
