#include "errors/error_screen.hpp"

#include "app/session.hpp"

namespace vantaborne {
// Placeholder until the error screen is built.
int showErrorScreen(Session& session, ErrorCode code) {
    session.console.stopEvents();
    session.console.setColor(1, 0);
    session.console.printText("Error: ");
    session.console.printNumber(static_cast<float>(numberOf(code)));
    session.console.flush();
    return 1;
}
} // namespace vantaborne
