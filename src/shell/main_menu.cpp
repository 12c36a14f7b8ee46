#include "shell/main_menu.hpp"

#include "app/session.hpp"

namespace vantaborne {
// Placeholder until the menu is built: quits at once.
Screen showMainMenu(Session&) {
    return Screen::endProgram(0);
}
} // namespace vantaborne
