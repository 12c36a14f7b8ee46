/*
 * Puts pictures into the console's video memory, choosing for the title between a picture file and
 * the one the session holds.
 */
#include "shell/screen_image.hpp"

#include "session/session.hpp"
#include "storage/data_files.hpp"
#include "storage/picture_file.hpp"

namespace vantaborne {

void loadScreenImage(Session& session, std::string_view fileName) {
    placeScreenImageFile(session.console.videoMemory(), readPictureFile(session.picture(fileName)));
}

void loadTitlePicture(Session& session, std::string_view fileName) {
    // A file in the folder wins over the drawn title; with no drawn title, folderHas is not even
    // asked.
    if (!session.drawnTitle || session.folderHas(fileName)) {
        loadScreenImage(session, fileName);
        return;
    }
    const ScreenImageFile& drawn = fileName == kColorTitleFileName ? session.drawnTitle->colour
                                                                   : session.drawnTitle->monochrome;
    placeScreenImage(session.console.videoMemory(), drawn.segment, drawn.offset, drawn.data);
}

} // namespace vantaborne
