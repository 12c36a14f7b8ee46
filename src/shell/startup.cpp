#include "shell/startup.hpp"

#include "app/session.hpp"
#include "shell/main_menu.hpp"

namespace vantaborne {
// Placeholder until start-up is built.
Screen startUp(Session&) {
    return Screen::next(showMainMenu);
}
} // namespace vantaborne
