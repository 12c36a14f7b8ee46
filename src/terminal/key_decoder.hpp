#pragma once
// Turns the bytes a terminal sends into PC keys: ordinary characters in code page 437, or
// extended keys with their PC scan codes. Pure: bytes and the time they arrived in, keys out.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "platform/platform.hpp"

namespace vantaborne {

class KeyDecoder {
public:
    // How long a lone Escape waits for the rest of a sequence.
    static constexpr Instant kEscapeTimeout = std::chrono::milliseconds(25);

    // Takes bytes that arrived at `now`.
    void feed(std::span<const std::uint8_t> bytes, Instant now);
    // Lets time pass: an incomplete sequence older than the timeout is decoded as it stands
    // (a lone Escape becomes the Escape key).
    void expire(Instant now);
    // When expire() must next be called, if a sequence is incomplete.
    std::optional<Instant> deadline() const;

    // The next decoded key, if any.
    std::optional<Key> next();

private:
    // ...
};

} // namespace vantaborne
