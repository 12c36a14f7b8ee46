#pragma once
// How every number appears on screen and in the high-score file: a sign position, the digits
// (at most 7 significant, E notation beyond that) and one trailing blank.

#include <string>

namespace vantaborne {

std::string formatNumber(float value);

} // namespace vantaborne
