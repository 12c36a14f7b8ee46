#pragma once
// The game's pictures, screen images (formats/screen_image_file.hpp) read from the game folder
// and put on the screen whole by the placement of console/video_memory.hpp.

#include "console/video_memory.hpp"

#include <string_view>

namespace vantaborne {

struct Session;

// Reads the screen image `fileName` from the game folder (or, when the folder lacks it, from
// the session's picture fallback) and puts it on the screen. Nothing else changes: not the
// cursor, the colour, the events or the timer. A missing file is code 53, a file shorter than
// its header or its length field says is code 62.
void loadScreenImage(Session& session, std::string_view fileName);

// The title picture `fileName` (the colour or the monochrome one): a volume's own title drawn
// (session.drawnTitle) where the game folder has no such picture, otherwise loadScreenImage's.
void loadTitlePicture(Session& session, std::string_view fileName);

} // namespace vantaborne
