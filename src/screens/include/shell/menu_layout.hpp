#pragma once
// The main menu's artwork and where it stands: the backdrop, the box with its title row and
// its four items, and the shadow, as code page 437 bytes.

#include "formats/text_screen.hpp"
#include "formats/volume.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace vantaborne::menu {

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

// The box that names a longer time setting, below the menu's box in its columns, with a shadow
// of its own: drawn only while the time limits are longer than the standard, so that the
// standard game's menu is the one it has always been. Its one row of words is
// "│ (T)ime limits x2 ...│", the words from the items' column.
inline constexpr int kTimeBoxTopRow = 19;
inline constexpr int kTimeBoxTextRow = 20;
inline constexpr int kTimeBoxBottomRow = 21;
inline constexpr int kTimeBoxShadowRow = 22;
inline constexpr std::string_view kTimeBoxSide = "\xB3";
// The words before the setting's name ("(T)ime limits x2").
inline constexpr std::string_view kTimeBoxLabel = "(T)ime limits";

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
static_assert(kBackdropRow.size() == kColumns && kShadowBottom.size() == kBoxWidth);

} // namespace vantaborne::menu
