#pragma once
// The screen-image file: a copy of (a part of) the PC text screen's memory.
//
// A file starts with a 7-byte header: a marker byte (0xFD when written, not looked at when
// read), then three 16-bit words, least significant byte first: the segment and the offset of
// the memory address the data is meant for, and the data's length in bytes. The data follows:
// two bytes to a cell, the character (code page 437) and then its attribute, row by row from
// row 1, column 1. Whatever follows the data is not part of the image.

#include "formats/text_screen.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vantaborne {

// Where the PC keeps its text screens (formats/text_screen.hpp gives their shape): the colour one
// at segment 0xB800, the monochrome one at 0xB000, both with row 1, column 1 at offset 0 and
// cell k at offset 2 k.
inline constexpr std::uint16_t kColorTextSegment = 0xB800;
inline constexpr std::uint16_t kMonochromeTextSegment = 0xB000;

inline constexpr std::uint8_t kScreenImageMarker = 0xFD;
inline constexpr std::size_t kScreenImageHeaderBytes = 7;

// What the header says.
struct ScreenImageHeader {
    std::uint16_t segment = kColorTextSegment;
    std::uint16_t offset = 0;
    std::uint16_t length = 0; // of the data, in bytes
};

// One image: where its bytes go and the bytes themselves.
struct ScreenImageFile {
    std::uint16_t segment = kColorTextSegment;
    std::uint16_t offset = 0;
    std::vector<std::uint8_t> data;
};

// The header at the start of `bytes`; fewer bytes than a header are code 62 (GameError).
ScreenImageHeader readScreenImageHeader(std::span<const std::uint8_t> bytes);

// The image a file's bytes hold. Bytes shorter than the header or than its length field says
// are code 62 (GameError); whatever follows the data is not read.
ScreenImageFile decodeScreenImage(std::span<const std::uint8_t> bytes);

// The file's bytes for an image, the length field the size of its data. Data too long for
// the 16-bit length field is code 5 (GameError).
std::vector<std::uint8_t> encodeScreenImage(const ScreenImageFile& image);

} // namespace vantaborne
