#pragma once
// The main menu's highlight: the ">" bar on the chosen item, moved by the arrow keys.

#include <string>

namespace vantaborne {

struct Session;

// ">" followed by item `item`'s text (1 to 4).
std::string highlightText(int item);

// The handler of the up and left arrows: highlights the item above, the last one after the
// first. Does nothing unless the menu's key loop is running.
void moveHighlightUp(Session& session);
// The handler of the down and right arrows: highlights the item below, the first one after the
// last. Does nothing unless the menu's key loop is running.
void moveHighlightDown(Session& session);

} // namespace vantaborne
