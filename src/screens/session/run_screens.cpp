/*
 * Runs screens one after another, each returning the next, until one ends the program, and turns a
 * game error or a failed allocation into the error screen, whose result is returned instead.
 */
#include "session/screen.hpp"
#include "session/session.hpp"
#include "errors/error_screen.hpp"
#include "formats/game_error.hpp"

#include <new>

namespace vantaborne {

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
        return showErrorScreen(session, ErrorCode::kOutOfMemory);
    }
}

} // namespace vantaborne
