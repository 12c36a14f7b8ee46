// The terminal's key decoder on arbitrary bytes: the first byte of the input chooses where the
// rest is split into arrivals. Whatever the bytes, decoding never fails, a pending sequence
// never outlives its timeout, and the keys do not depend on how the bytes were split when they
// all arrive at one moment.

#include "terminal/key_decoder.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using vantaborne::Instant;
using vantaborne::Key;
using vantaborne::KeyDecoder;

std::vector<Key> drain(KeyDecoder& decoder) {
    std::vector<Key> keys;
    while (const auto key = decoder.next()) {
        keys.push_back(*key);
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t splitEvery = static_cast<std::uint8_t>(data[0] % 7 + 1);
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    const Instant start{1'000'000'000};

    KeyDecoder whole;
    whole.feed(bytes, start);
    std::vector<Key> wholeKeys = drain(whole);

    KeyDecoder pieces;
    std::vector<Key> pieceKeys;
    for (std::size_t at = 0; at < bytes.size(); at += splitEvery) {
        pieces.feed(bytes.subspan(at, std::min<std::size_t>(splitEvery, bytes.size() - at)), start);
        const auto more = drain(pieces);
        pieceKeys.insert(pieceKeys.end(), more.begin(), more.end());
    }
    if (pieceKeys != wholeKeys) {
        std::abort(); // a split changed the keys
    }

    // Once the longest timeout (a reply's) has passed, nothing stays pending.
    const Instant later = start + KeyDecoder::kReplyTimeout + Instant{1};
    whole.expire(later);
    pieces.expire(later);
    if (whole.deadline() || pieces.deadline()) {
        std::abort();
    }
    wholeKeys = drain(whole);
    const auto restOfPieces = drain(pieces);
    (void)wholeKeys;
    (void)restOfPieces;
    return 0;
}
