/*
 * Hands out the four contact lines that the build defines as macros; compilation stops with an
 * error when one of the four is missing.
 */
#include "errors/contact_lines.hpp"

#if !defined(VANTABORNE_CONTACT_LINE_1) || !defined(VANTABORNE_CONTACT_LINE_2) ||                  \
    !defined(VANTABORNE_CONTACT_LINE_3) || !defined(VANTABORNE_CONTACT_LINE_4)
#error "the build sets the four contact lines"
#endif

namespace vantaborne {

std::array<std::string_view, 4> contactLines() {
    return {VANTABORNE_CONTACT_LINE_1, VANTABORNE_CONTACT_LINE_2, VANTABORNE_CONTACT_LINE_3,
            VANTABORNE_CONTACT_LINE_4};
}

} // namespace vantaborne
