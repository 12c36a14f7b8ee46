#pragma once
// Shows a screen image in a terminal: the 80 x 25 cells as UTF-8 with ANSI colours.

#include "formats/screen_image_file.hpp"

#include <string>

namespace vantaborne::art {

// The screen after the image is put on a blank one (grey blanks on black) as the game puts its
// pictures (console/video_memory.hpp: into either text screen by its segment and offset), as
// 25 lines of text with colour escapes; rows are separated by a line end and the last has
// none, so the picture fits an 80 x 25 terminal without scrolling. Bytes past row 25,
// column 80 are left out.
std::string renderAnsi(const ScreenImageFile& image);

} // namespace vantaborne::art
