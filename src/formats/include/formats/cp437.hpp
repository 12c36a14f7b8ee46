#pragma once
// Code page 437 through Unicode: the character a PC screen shows for each of the 256 codes,
// and the way back for keys typed as UTF-8.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantaborne::cp437 {

// The Unicode code point shown for a code page 437 code.
char32_t toUnicode(std::uint8_t code);
// The UTF-8 bytes of that character.
std::string_view toUtf8(std::uint8_t code);
// The code page 437 code of a Unicode character, where it has one.
std::optional<std::uint8_t> fromUnicode(char32_t codePoint);

} // namespace vantaborne::cp437
