/*
 * Finds the column that centres a text.
 */
#include "formats/text_screen.hpp"

#include <cmath>

namespace vantaborne {

int centredColumn(std::string_view text) {
    // Default rounding takes halves to even: length 3 gives 38.5, so 38.
    return static_cast<int>(std::nearbyint(40.0f - static_cast<float>(text.size()) / 2.0f));
}

} // namespace vantaborne
