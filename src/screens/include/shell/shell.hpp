#pragma once
// The program's shell: start-up, the title screen, the main menu with its arrow-key
// highlight, and the instructions screen.

#include "formats/volume.hpp"
#include "session/screen.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vantaborne {

// Start-up, the first screen: reads "monitor.dat" into DisplayMode, clears the screen to black
// and hands over to the title screen (the bank was filled when the session was built). It runs
// under the error screen: every failure from here on ends there.
Screen startUp(Session& session);

// The title screen, shown once after start-up: the title picture for the display, a prompt
// after 5 seconds, and the main menu after any key.
Screen showTitleScreen(Session& session);

// The title's timer handler: shows "Press any key..." with a short tone, once.
void titlePrompt(Session& session);

// The main menu: draws itself whole, then waits for a choice by letter, or by the arrow-key
// highlight and Enter, and hands over to the chosen screen.
Screen showMainMenu(Session& session);

// The main menu's highlight: the ">" bar on the chosen item, moved by the arrow keys.

struct Session;

// ">" followed by item `item`'s text (1 to 4).
std::string highlightText(int item);

// The handler of the up and left arrows: highlights the item above, the last one after the
// first. Does nothing unless the menu's key loop is running.
void moveHighlightUp(Session& session);
// The handler of the down and right arrows: highlights the item below, the first one after the
// last. Does nothing unless the menu's key loop is running.
void moveHighlightDown(Session& session);

// What the main menu shows: the backdrop, the box and its four items, as code page 437 bytes.
namespace menu {

// The items' texts, each 15 characters, in the order of their numbers 1 to 4.
inline constexpr std::array<std::string_view, 4> kItems = {
    "(P)lay Game    ",
    "(I)nstructions ",
    "(H)ighscores   ",
    "(Q)uit to DOS  ",
};

inline constexpr int kBoxTopRow = 5;
inline constexpr int kBoxColumn = 22;
inline constexpr int kShadowColumn = 20;
inline constexpr int kShadowRow = 17;
inline constexpr int kItemColumn = 24;
// Item n stands on row kFirstItemRow - 1 + n.
inline constexpr int kFirstItemRow = 8;

inline constexpr std::string_view kBackdropRow =
    "\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5"
    "\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5"
    "\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5"
    "\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5";
// The backdrop's rows are drawn from the top and bottom edges inward.
inline constexpr std::array<int, 24> kBackdropOrder = {1, 24, 2, 23, 3, 22, 4,  21, 5,  20, 6,  19,
                                                       7, 18, 8, 17, 9, 16, 10, 15, 11, 14, 12, 13};

inline constexpr std::string_view kShadowSide = "\xC5\xC5";
inline constexpr std::string_view kShadowBottom =
    "\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5"
    "\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5";

#define VANTABORNE_MENU_RULE                                                                       \
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4" \
    "\xC4\xC4\xC4\xC4\xC4\xC4"

inline constexpr std::string_view kTopBorder = "\xDA" VANTABORNE_MENU_RULE "\xBF";
inline constexpr std::string_view kBottomBorder = "\xC0" VANTABORNE_MENU_RULE "\xD9";
inline constexpr std::string_view kDivider = "\xC3" VANTABORNE_MENU_RULE "\xB4";
#undef VANTABORNE_MENU_RULE

// The title row is drawn in three pieces around the title.
inline constexpr std::string_view kTitleRowStart = "\xB3 ";
inline constexpr std::string_view kTitleRowEnd = "\xB3";

// Box rows 7 to 16, below the title row.
inline constexpr std::array<std::string_view, 10> kBoxRows = {
    kDivider,
    "\xB3 (P)lay Game                 \xB3",
    "\xB3 (I)nstructions              \xB3",
    "\xB3 (H)ighscores                \xB3",
    "\xB3 (Q)uit to DOS               \xB3",
    kDivider,
    "\xB3 Type letter indicated in    \xB3",
    "\xB3 brackets or use arrow keys  \xB3",
    "\xB3 and enter to make selection.\xB3",
    kBottomBorder,
};

inline constexpr std::size_t kBoxWidth = 31;

constexpr bool boxRowsAreOneWidth() {
    for (std::string_view row : kBoxRows) {
        if (row.size() != kBoxWidth) {
            return false;
        }
    }
    return kTopBorder.size() == kBoxWidth &&
           kTitleRowStart.size() + volume_limits::kTitle + kTitleRowEnd.size() == kBoxWidth;
}
static_assert(boxRowsAreOneWidth());
static_assert(kBackdropRow.size() == 80 && kShadowBottom.size() == kBoxWidth);

} // namespace menu

// The instructions screen: the picture "003.scr" until any key but an arrow, then the menu.
Screen showInstructions(Session& session);

} // namespace vantaborne
