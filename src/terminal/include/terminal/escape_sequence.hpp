#pragma once
// Reads one key's escape sequence, as terminals send them for arrows, function keys, Home,
// End and the like, and gives the PC key it stands for.

#include "platform/platform.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vantaborne {

struct EscapeRead {
    enum class Status {
        complete,   // the first `length` bytes are read; `key` is what they stand for, if any
        incomplete, // the bytes so far may be the start of a sequence; more are needed
    };
    Status status;
    std::size_t length = 0;
    std::optional<Key> key;
};

// Reads the sequence at the start of `bytes`, which starts with ESC. An ESC that starts no
// sequence is the Escape key by itself (length 1). A complete sequence of no known key, or a
// sequence cut short by a byte that cannot belong to it, is read without a key, to be dropped.
EscapeRead readEscapeSequence(std::span<const std::uint8_t> bytes);

} // namespace vantaborne
