/*
 * Moves the highlight between the menu's four items, wrapping at both ends. The two move functions
 * pick the new item from the selection held in the session, and one shared routine redraws both
 * rows and stores it. Neither does anything unless the menu's key loop is running.
 */
#include "shell/menu_highlight.hpp"

#include "session/session.hpp"
#include "shell/menu_layout.hpp"

namespace vantaborne {
namespace {

int itemRow(int item) {
    return menu::kFirstItemRow - 1 + item;
}

// Puts the highlight on another item: the one left is drawn plain again, the new one with the
// bar, in the colours the display calls for.
void moveHighlight(Session& session, int newSelection) {
    Console& console = session.console;
    const bool colourDisplay = session.displayMode == 1;
    const int foreground = colourDisplay ? 1 : 15;
    const int background = colourDisplay ? 15 : 1;

    const int left = session.menu.menuSelection;
    console.setColor(15, 1);
    console.moveCursor(itemRow(left), menu::kItemColumn);
    // The highlighted text is one character longer, for its ">", so the trailing blanks wipe out
    // what it left.
    console.printLine(std::string(menu::kItems[static_cast<std::size_t>(left - 1)]) + "  ");

    session.menu.menuSelection = newSelection;
    console.moveCursor(itemRow(newSelection), menu::kItemColumn);
    console.setColor(foreground, background);
    console.printLine(highlightText(newSelection));
}

} // namespace

std::string highlightText(int item) {
    return ">" + std::string(menu::kItems[static_cast<std::size_t>(item - 1)]);
}

void moveHighlightUp(Session& session) {
    if (!session.menu.keyLoopRunning) {
        return;
    }
    const int selection = session.menu.menuSelection;
    // From item 1 up goes to 4; from 3 it goes to 2.
    moveHighlight(session, selection == 1 ? 4 : selection - 1);
}

void moveHighlightDown(Session& session) {
    if (!session.menu.keyLoopRunning) {
        return;
    }
    const int selection = session.menu.menuSelection;
    moveHighlight(session, selection == 4 ? 1 : selection + 1);
}

} // namespace vantaborne
