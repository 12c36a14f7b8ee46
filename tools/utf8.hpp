#pragma once
// UTF-8 to code points and back, for the text the tools read and write.

#include <optional>
#include <string>
#include <string_view>

namespace vantaborne::art {

// The code points of a UTF-8 text, or nothing when the text is not valid UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view text);
// Appends the UTF-8 bytes of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace vantaborne::art
