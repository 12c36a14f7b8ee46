#pragma once
// Who receives error reports: a name line and a three-line postal address, printed at the end
// of every error screen. They are fixed when the game is built (see CMakeLists.txt).

#include <array>
#include <string_view>

namespace vantaborne {

std::array<std::string_view, 4> contactLines();

} // namespace vantaborne
