#pragma once
// Reads one UTF-8 encoded character from the start of a run of bytes, for keys typed as UTF-8.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vantaborne {

struct Utf8Read {
    enum class Status {
        complete,   // `codePoint` was read from `length` bytes
        incomplete, // the bytes so far start a character; more are needed
        invalid,    // the first `length` bytes are no character and are to be dropped
    };
    Status status;
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// Reads the character at the start of `bytes` (not empty). Overlong forms, surrogates and
// values past U+10FFFF are invalid.
Utf8Read readUtf8(std::span<const std::uint8_t> bytes);

} // namespace vantaborne
