#include "formats/utf8_reader.hpp"

namespace vantaborne {

Utf8Read readUtf8(std::span<const std::uint8_t> bytes) {
    const std::uint8_t lead = bytes[0];
    if (lead < 0x80) {
        return {Utf8Read::Status::complete, lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The range the second byte must lie in, which rules out overlong forms, surrogates and
    // values past U+10FFFF.
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {Utf8Read::Status::invalid, 0, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) {
            return {Utf8Read::Status::incomplete, 0, 0};
        }
        const std::uint8_t b = bytes[i];
        const std::uint8_t low = i == 1 ? secondLow : std::uint8_t{0x80};
        const std::uint8_t high = i == 1 ? secondHigh : std::uint8_t{0xBF};
        if (b < low || b > high) {
            // Drop what came before the offending byte; it may start something of its own.
            return {Utf8Read::Status::invalid, 0, i};
        }
        value = (value << 6) | (b & 0x3F);
    }
    return {Utf8Read::Status::complete, value, length};
}

} // namespace vantaborne
