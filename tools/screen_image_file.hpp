#pragma once
// The screen-image file: a 7-byte header (marker 0xFD, then segment, offset and length as
// little-endian 16-bit words) followed by the text screen's memory, character and attribute
// byte for each cell, row by row.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace vantaborne::art {

inline constexpr std::uint16_t kColourSegment = 0xB800;
inline constexpr std::uint16_t kMonochromeSegment = 0xB000;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kBytesPerRow = kScreenColumns * 2;
inline constexpr int kScreenBytes = kScreenRows * kBytesPerRow;
inline constexpr std::uint8_t kMarker = 0xFD;
inline constexpr std::size_t kHeaderBytes = 7;

// A file that cannot be read as a screen image.
class ImageFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One image: where its bytes go and the bytes themselves.
struct ScreenImageFile {
    std::uint16_t segment = kColourSegment;
    std::uint16_t offset = 0;
    std::vector<std::uint8_t> data;
};

// The file's bytes (the length field is the size of the data).
std::vector<std::uint8_t> encodeImageFile(const ScreenImageFile& image);
// Reads a file's bytes; throws ImageFileError when the header or the data is cut short.
// Whatever follows the data is not read.
ScreenImageFile decodeImageFile(std::span<const std::uint8_t> bytes);

} // namespace vantaborne::art
