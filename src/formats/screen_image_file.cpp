/*
 * Converts between a screen image in memory and its file form: a marker byte, three 16-bit words
 * (segment, offset, data length) with the low byte first, then the data. Reading checks the sizes
 * before it touches the bytes and throws GameError when the input is short; writing refuses data
 * whose length the header cannot hold.
 */
#include "formats/screen_image_file.hpp"

#include "formats/game_error.hpp"

#include <string>

namespace vantaborne {
namespace {

void putWord(std::vector<std::uint8_t>& out, std::uint16_t word) {
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
    out.push_back(static_cast<std::uint8_t>(word >> 8));
}

// The caller must make sure that at + 1 is inside the bytes; 00 40 reads as 0x4000.
std::uint16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

} // namespace

ScreenImageHeader readScreenImageHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kScreenImageHeaderBytes) {
        throw GameError(ErrorCode::inputPastEnd,
                        "the screen image ends inside its 7-byte header (" +
                            std::to_string(bytes.size()) + " bytes)");
    }
    // Byte 0 is the marker's place, so the words start at the odd offsets 1, 3 and 5.
    return {wordAt(bytes, 1), wordAt(bytes, 3), wordAt(bytes, 5)};
}

ScreenImageFile decodeScreenImage(std::span<const std::uint8_t> bytes) {
    const ScreenImageHeader header = readScreenImageHeader(bytes);
    const std::span<const std::uint8_t> data = bytes.subspan(kScreenImageHeaderBytes);
    if (data.size() < header.length) {
        throw GameError(ErrorCode::inputPastEnd,
                        "the screen image ends early: its header promises " +
                            std::to_string(header.length) + " data bytes, it holds " +
                            std::to_string(data.size()));
    }
    // Bytes after the promised length are left out, so the input may be longer than its header
    // says.
    const std::span<const std::uint8_t> kept = data.first(header.length);
    return {header.segment, header.offset, {kept.begin(), kept.end()}};
}

std::vector<std::uint8_t> encodeScreenImage(const ScreenImageFile& image) {
    if (image.data.size() > 0xFFFF) {
        throw GameError(ErrorCode::illegalValue, "image data of " +
                                                     std::to_string(image.data.size()) +
                                                     " bytes does not fit the 16-bit length field");
    }
    std::vector<std::uint8_t> out;
    out.reserve(kScreenImageHeaderBytes + image.data.size());
    out.push_back(kScreenImageMarker);
    putWord(out, image.segment);
    putWord(out, image.offset);
    putWord(out, static_cast<std::uint16_t>(image.data.size()));
    out.insert(out.end(), image.data.begin(), image.data.end());
    return out;
}

} // namespace vantaborne
