#pragma once
// Screen images (see formats/screen_image_file.hpp for the file) put on the screen whole.

#include "console/screen_buffer.hpp"
#include "formats/screen_image_file.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace vantaborne {

struct Session;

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
