#include "shell/display_mode.hpp"

#include "errors/game_error.hpp"
#include "shell/input_file.hpp"

#include <charconv>
#include <limits>
#include <string>

namespace vantaborne {
namespace {

// Only the start of an item matters; the rest is not kept.
constexpr std::size_t kLongestItem = 64;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool separatesItems(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == ',';
}

// The length of the number at the start of `text`: a sign, digits with at most one point (at
// least one digit), and an exponent when digits follow its "E". 0 when there is none.
std::size_t numberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    return i;
}

} // namespace

float displayModeValue(std::string_view item) {
    std::string_view number = item.substr(0, numberLength(item));
    if (number.empty()) {
        return 0;
    }
    if (number.front() == '+') {
        number.remove_prefix(1); // from_chars takes no plus sign
    }
    float value = 0;
    const std::from_chars_result read =
        std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        return std::numeric_limits<float>::infinity();
    }
    return value;
}

float readDisplayMode(const std::filesystem::path& path) {
    InputFile file(path);
    std::optional<std::uint8_t> c = file.readByte();
    while (c && separatesItems(*c) && *c != ',') {
        c = file.readByte();
    }
    if (!c) {
        throw GameError(ErrorCode::kInputPastEnd, path.string() + " holds no number");
    }
    std::string item;
    while (c && !separatesItems(*c) && item.size() < kLongestItem) {
        item += static_cast<char>(*c);
        c = file.readByte();
    }
    return displayModeValue(item);
}

} // namespace vantaborne
