#pragma once
// Screen images (formats/screen_image_file.hpp) put into the cells as the PC's video memory
// takes them: the one placement that the game's pictures and the art tool's viewer share.

#include "console/screen_buffer.hpp"

#include <cstdint>
#include <span>

namespace vantaborne {

// Copies the bytes meant for memory from segment:offset on into the cells of either text
// screen. Bytes meant for any other memory, the part of a screen's memory past row 25,
// column 80 included, are not shown anywhere.
void placeScreenImage(ScreenBuffer& screen, std::uint16_t segment, std::uint16_t offset,
                      std::span<const std::uint8_t> data);

// Puts the screen image that `file` holds whole (header, then data) on the screen. Bytes after
// the data are not looked at. Bytes shorter than the header or than its length field says are
// code 62, and the screen is then left as it was.
void placeScreenImageFile(ScreenBuffer& screen, std::span<const std::uint8_t> file);

} // namespace vantaborne
