#pragma once
// Screen images: files that hold a copy of the text screen's memory, put on the screen whole.
//
// A file starts with a 7-byte header: a marker byte (not looked at), then three 16-bit words,
// least significant byte first: the segment and the offset of the memory address the data is
// meant for, and the data's length in bytes. The data follows: two bytes to a cell, the
// character (code page 437) and then its attribute, row by row from row 1, column 1.

#include "console/screen_buffer.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace vantaborne {

struct Session;

// Where the PC keeps its text screens: the colour one at segment 0xB800, the monochrome one at
// 0xB000, both with row 1, column 1 at offset 0 and cell k at offset 2 k.
inline constexpr std::uint16_t kColourTextSegment = 0xB800;
inline constexpr std::uint16_t kMonochromeTextSegment = 0xB000;

// Copies the bytes meant for memory from segment:offset on into the cells of either text
// screen. Bytes meant for any other memory, the part of a screen's memory past row 25,
// column 80 included, are not shown anywhere.
void placeScreenImage(ScreenBuffer& screen, std::uint16_t segment, std::uint16_t offset,
                      std::span<const std::uint8_t> data);

// Puts the screen image that `file` holds whole (header, then data) on the screen. Bytes after
// the data are not looked at. Bytes shorter than the header or than its length field says are
// code 62, and the screen is then left as it was.
void placeScreenImageFile(ScreenBuffer& screen, std::span<const std::uint8_t> file);

// Reads the screen image `fileName` from the game folder (or, when the folder lacks it, from the
// session's picture fallback) and puts it on the screen. Nothing
// else changes: not the cursor, the colour, the events or the timer. A missing file is code 53,
// a file shorter than its header or its length field says is code 62.
void loadScreenImage(Session& session, std::string_view fileName);

} // namespace vantaborne
