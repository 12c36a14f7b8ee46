// The session's files, and the trampoline every screen hands over through.
#include "session/session.hpp"

#include "errors/error_screen.hpp"
#include "formats/game_error.hpp"
#include "session/screen.hpp"

#include <new>
#include <system_error>

namespace vantaborne {

bool Session::folderHas(std::string_view name) const {
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::symlink_status(gameFolder / std::filesystem::path(name), error);
    return status.type() != std::filesystem::file_type::not_found;
}

std::filesystem::path Session::picture(std::string_view name) const {
    // Only an entry that is not there at all is taken from the fallback: a picture the
    // player's folder holds, broken or unreadable, is read (and fails) as it stands.
    if (pictureFallback.empty() || folderHas(name)) {
        return gameFolder / std::filesystem::path(name);
    }
    return pictureFallback / std::filesystem::path(name);
}

int runScreens(Session& session, Screen first) {
    try {
        Screen screen = first;
        while (!screen.endsProgram()) {
            screen = screen.run(session);
        }
        session.console.flush();
        return screen.exitStatus();
    } catch (const GameError& error) {
        return showErrorScreen(session, error.code());
    } catch (const std::bad_alloc&) {
        return showErrorScreen(session, ErrorCode::outOfMemory);
    }
}

} // namespace vantaborne
