#pragma once
// Code page 437, the character set of the PC text screen, against Unicode: the tools read
// pictures drawn in UTF-8 and show image files in a UTF-8 terminal.

#include <cstdint>
#include <optional>

namespace vantaborne::art {

// The Unicode character a PC screen shows for a code (code 0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t code);
// The code whose glyph is this Unicode character, where there is one.
std::optional<std::uint8_t> cp437FromUnicode(char32_t codePoint);

} // namespace vantaborne::art
