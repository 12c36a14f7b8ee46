#pragma once
// Keys of a browser's keyboard events as the game's PC keyboard gives them, the same as the
// terminal's key decoder gives them: Enter 13, Backspace 8, Escape 27, the arrows and the
// editing keys as extended keys with their PC scan codes, and any other typed character as its
// code page 437 code.
//
// On a web page the game takes only the keys it has a use for: the browser's own keys (the
// function keys, Tab for moving the focus, every key held with Ctrl, Alt or Meta) stay the
// browser's, so that reloading, zooming, going back, the address bar and the developer tools
// keep working while the game runs.

#include "platform/platform.hpp"

#include <optional>
#include <string_view>

namespace vantaborne::browser {

// The modifier keys held with a key, as bits. `kAltGraph`: the character was composed with
// AltGr (which some systems report as Ctrl and Alt held together) or the Mac's Option key, so
// that Ctrl and Alt belong to the character, not to a shortcut.
namespace modifier {
inline constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8, kAltGraph = 16;
}

// The key that a keyboard event with this `key` value (the KeyboardEvent.key string, UTF-8)
// and these modifiers gives the game, or none when the game leaves it to the browser: a
// modifier alone, a character code page 437 lacks, a function key, Tab, a key held with Ctrl,
// Alt or Meta (unless AltGr composed it; Meta always belongs to the browser).
std::optional<Key> keyFromBrowser(std::string_view key, int modifiers);

} // namespace vantaborne::browser
