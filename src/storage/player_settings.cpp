#include "storage/player_settings.hpp"

#include "formats/game_error.hpp"
#include "formats/input_file.hpp"
#include "formats/numbers.hpp"
#include "storage/safe_file_replace.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace vantaborne {
namespace {

bool separatesItems(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == ',';
}

// The file's first item: the blanks and line ends before it skipped, then every byte up to the
// next blank, line end or comma (an empty item where a comma comes first). Nothing when the
// file holds only blanks and line ends. The whole item is kept, however long: a number may
// stand behind any run of zeros.
std::optional<std::string> firstItem(InputFile& file) {
    std::optional<std::uint8_t> c = file.readByte();
    while (c && separatesItems(*c) && *c != ',') {
        c = file.readByte();
    }
    if (!c) {
        return std::nullopt;
    }
    std::string item;
    while (c && !separatesItems(*c)) {
        item += static_cast<char>(*c);
        c = file.readByte();
    }
    return item;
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
    if (read.ec == std::errc::result_out_of_range) {
        return std::numeric_limits<float>::infinity();
    }
    return value;
}

float readDisplayMode(const std::filesystem::path& path) {
    InputFile file(path);
    const std::optional<std::string> item = firstItem(file);
    if (!item) {
        throw GameError(ErrorCode::inputPastEnd, path.string() + " holds no number");
    }
    return displayModeValue(*item);
}

std::optional<int> timeFactorNamed(std::string_view text) {
    if (!text.empty() && (text.front() == 'x' || text.front() == 'X')) {
        text.remove_prefix(1);
    }
    for (const int factor : kTimeFactors) {
        if (text == std::to_string(factor)) {
            return factor;
        }
    }
    return std::nullopt;
}

int readTimeSetting(const std::filesystem::path& path) {
    try {
        InputFile file(path);
        return timeFactorNamed(firstItem(file).value_or("")).value_or(kStandardTime);
    } catch (const GameError& error) {
        if (error.code() == ErrorCode::fileNotFound) {
            return kStandardTime; // never chosen in this folder
        }
        throw;
    }
}

void saveTimeSetting(const std::filesystem::path& path, int factor, FileSystem& files) {
    if (std::find(kTimeFactors.begin(), kTimeFactors.end(), factor) == kTimeFactors.end()) {
        throw GameError(ErrorCode::illegalValue, "no such time setting");
    }
    replaceFile(path, std::to_string(factor) + "\r\n", files);
}

} // namespace vantaborne
