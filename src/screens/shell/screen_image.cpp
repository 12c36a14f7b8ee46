#include "shell/screen_image.hpp"

#include "session/session.hpp"
#include "storage/picture_file.hpp"

namespace vantaborne {

void loadScreenImage(Session& session, std::string_view fileName) {
    placeScreenImageFile(session.console.videoMemory(), readPictureFile(session.picture(fileName)));
}

} // namespace vantaborne
