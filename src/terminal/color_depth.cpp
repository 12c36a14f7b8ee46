/*
 * Picks the colour depth by exact, case-sensitive comparison with two strings.
 */
#include "terminal/color_depth.hpp"

namespace vantaborne {

ColorDepth colorDepthFromColorTerm(std::string_view colorTerm) {
    // Anything else, even empty or "TrueColor", gives ansi16.
    return colorTerm == "truecolor" || colorTerm == "24bit" ? ColorDepth::trueColor
                                                            : ColorDepth::ansi16;
}

} // namespace vantaborne
