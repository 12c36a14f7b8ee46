/*
 * Converts screen images between memory and their file form: a short header, then the cell bytes.
 * Encoding and decoding share one pair of helpers for 16-bit words, so a change to the header's
 * layout must be made in both directions.
 */
#include "screen_image_file.hpp"

#include <string>

namespace vantaborne::art {
namespace {

// Low byte first: 0xB800 is written as 00 B8.
void putWord(std::vector<std::uint8_t>& out, std::uint16_t word) {
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
    out.push_back(static_cast<std::uint8_t>(word >> 8));
}

// The caller must have checked that at + 1 lies inside the span.
std::uint16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

} // namespace

std::vector<std::uint8_t> encodeImageFile(const ScreenImageFile& image) {
    // Checked before the cast below, which would silently cut the length to 16 bits.
    if (image.data.size() > 0xFFFF) {
        throw ImageFileError("image data of " + std::to_string(image.data.size()) +
                             " bytes does not fit the 16-bit length field");
    }
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + image.data.size());
    out.push_back(kMarker);
    putWord(out, image.segment);
    putWord(out, image.offset);
    putWord(out, static_cast<std::uint16_t>(image.data.size()));
    out.insert(out.end(), image.data.begin(), image.data.end());
    return out;
}

ScreenImageFile decodeImageFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes) {
        throw ImageFileError("the file ends inside its 7-byte header (" +
                             std::to_string(bytes.size()) + " bytes)");
    }
    ScreenImageFile image;
    image.segment = wordAt(bytes, 1);
    image.offset = wordAt(bytes, 3);
    const std::size_t length = wordAt(bytes, 5);
    // The subtraction cannot wrap, as the header's size was checked first.
    if (bytes.size() - kHeaderBytes < length) {
        throw ImageFileError("the file ends early: its header promises " + std::to_string(length) +
                             " data bytes, it holds " +
                             std::to_string(bytes.size() - kHeaderBytes));
    }
    image.data.assign(bytes.begin() + kHeaderBytes,
                      bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderBytes + length));
    return image;
}

} // namespace vantaborne::art
