// The session's files, and the trampoline every screen hands over through.
#include "session/session.hpp"

#include "errors/error_screen.hpp"
#include "formats/game_error.hpp"
#include "session/screen.hpp"
#include "storage/file_system.hpp"

#include <new>
#include <system_error>

namespace vantaborne {

std::filesystem::path Session::picture(std::string_view name) const {
    std::filesystem::path own = gameFolder / std::filesystem::path(name);
    if (pictureFallback.empty()) {
        return own;
    }
    // Only an entry that is not there at all is taken from the fallback: a picture the
    // player's folder holds, broken or unreadable, is read (and fails) as it stands.
    if (entryState(own) != EntryState::missing) {
        return own;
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
