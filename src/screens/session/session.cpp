// The session's files, and the trampoline every screen hands over through.
#include "session/session.hpp"

#include "errors/error_screen.hpp"
#include "formats/game_error.hpp"
#include "session/screen.hpp"
#include "storage/file_system.hpp"

#include <new>
#include <system_error>

namespace vantaborne {

FileSystem& Session::files() const {
    static SystemFileSystem system;
    return fileSystem != nullptr ? *fileSystem : system;
}

bool Session::folderHas(std::string_view name) const {
    return entryState(gameFolder / std::filesystem::path(name)) != EntryState::missing;
}

std::filesystem::path Session::picture(std::string_view name) const {
    // Only an entry that is not there at all is taken from the fallback: a picture the
    // player's folder holds, broken or unreadable, is read (and fails) as it stands.
    if (pictureFallback.empty() || folderHas(name)) {
        return gameFolder / std::filesystem::path(name);
    }
    return pictureFallback / std::filesystem::path(name);
}

namespace {

// Runs screens from `first` until one ends the program, and returns its exit status. A failure
// anywhere is caught here and shown on the error screen, which ends the program.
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

} // namespace

RunEnd runGame(Session& session, Platform& platform, Screen first) {
    RunEnd end;
    try {
        end.status = runScreens(session, first);
    } catch (const RunEnded& ended) {
        end.endedBy = ended.reason();
        end.why = ended.what();
        // Q at the notice is the player's own way out; any other ending is not the game's.
        end.status = ended.reason() == RunEnded::Reason::quit ? 0 : 1;
    }
    end.failure = session.failure;
    end.shownWhole = platform.finish();
    return end;
}

} // namespace vantaborne
