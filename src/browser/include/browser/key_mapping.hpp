#pragma once
// Keys of a browser's keyboard events as the game's PC keyboard gives them, the same as the
// terminal's key decoder gives them: Enter 13, Backspace 8, Escape 27, Tab 9, Ctrl and a letter
// its control code, the arrows, editing and function keys as extended keys with their PC scan
// codes, and any other typed character as its code page 437 code.

#include "platform/platform.hpp"

#include <optional>
#include <string_view>

namespace vantaborne::browser {

// The modifier keys held with a key, as bits.
namespace modifier {
inline constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8;
}

// The key that a keyboard event with this `key` value (the KeyboardEvent.key string, UTF-8)
// and these modifiers types, or none when the game has no such key (a modifier alone, a
// character code page 437 lacks, a key held with Alt or Meta, which belong to the browser).
std::optional<Key> keyFromBrowser(std::string_view key, int modifiers);

} // namespace vantaborne::browser
