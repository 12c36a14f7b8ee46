/*
 * Reads the first item of a text file as a float: readDisplayMode gathers the item byte by byte,
 * and displayModeValue converts the number it begins with.
 */
#include "storage/display_mode.hpp"

#include "formats/game_error.hpp"
#include "formats/input_file.hpp"
#include "formats/numbers.hpp"

#include <charconv>
#include <limits>
#include <string>

namespace vantaborne {
namespace {

bool separatesItems(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == ',';
}

} // namespace

float displayModeValue(std::string_view item) {
    std::string_view number = item.substr(0, leadingNumberLength(item));
    if (number.empty()) {
        return 0;
    }
    if (number.front() == '+') {
        number.remove_prefix(1); // from_chars takes no plus sign
    }
    float value = 0;
    const std::from_chars_result read =
        std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value untouched here, so without this check a number too large for a float
    // would come back as 0.
    if (read.ec == std::errc::result_out_of_range) {
        return std::numeric_limits<float>::infinity();
    }
    return value;
}

float readDisplayMode(const std::filesystem::path& path) {
    InputFile file(path);
    std::optional<std::uint8_t> c = file.readByte();
    // A comma ends the skipping although it separates items: " ,5" gives an empty item, and so 0
    // rather than 5.
    while (c && separatesItems(*c) && *c != ',') {
        c = file.readByte();
    }
    if (!c) {
        throw GameError(ErrorCode::kInputPastEnd, path.string() + " holds no number");
    }
    // The whole item is kept, however long: a number may stand behind any run of zeros.
    std::string item;
    while (c && !separatesItems(*c)) {
        item += static_cast<char>(*c);
        c = file.readByte();
    }
    return displayModeValue(item);
}

} // namespace vantaborne
