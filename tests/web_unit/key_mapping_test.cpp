#include "browser/key_mapping.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <string_view>

namespace vantaborne::browser {
namespace {

using namespace modifier;

Key ch(std::uint8_t c) {
    return Key::character(c);
}
Key ext(std::uint8_t scanCode) {
    return Key::extended(scanCode);
}

struct Case {
    std::string_view key; // KeyboardEvent.key
    int modifiers;
    std::optional<Key> expected;
};

// The keys the game takes, as the terminal's key decoder gives them for what a terminal sends.
const Case kGamesKeys[] = {
    // Characters as typed, Shift already applied by the browser.
    {"a", 0, ch('a')},
    {"A", kShift, ch('A')},
    {"1", 0, ch('1')},
    {" ", 0, ch(' ')},
    {"\"", kShift, ch('"')},
    {"~", kShift, ch('~')},
    {"+", kShift, ch('+')},
    // Named keys: Enter is CR, Backspace 8 (a terminal's DEL too), Escape.
    {"Enter", 0, ch(13)},
    {"Enter", kShift, ch(13)},
    {"Backspace", 0, ch(8)},
    {"Escape", 0, ch(27)},
    // The arrows and the editing block: extended keys by PC scan code.
    {"ArrowUp", 0, ext(72)},
    {"ArrowDown", 0, ext(80)},
    {"ArrowLeft", 0, ext(75)},
    {"ArrowRight", 0, ext(77)},
    {"ArrowUp", kShift, ext(72)},
    {"Home", 0, ext(71)},
    {"End", 0, ext(79)},
    {"PageUp", 0, ext(73)},
    {"PageDown", 0, ext(81)},
    {"Insert", 0, ext(82)},
    {"Delete", 0, ext(83)},
    // Older browsers' names of the same keys.
    {"Esc", 0, ch(27)},
    {"Up", 0, ext(72)},
    {"Down", 0, ext(80)},
    // Characters outside ASCII: their code page 437 code, where it has one.
    {"\xC3\xA9", 0, ch(0x82)},      // é
    {"\xC3\x84", kShift, ch(0x8E)}, // Ä
    {"\xC2\xA3", 0, ch(0x9C)},      // £
    {"\xE2\x82\xA7", 0, ch(0x9E)},  // ₧
    // Composed with AltGr, which Windows reports as Ctrl and Alt held, or with the Mac's Option.
    {"@", kCtrl | kAlt | kAltGraph, ch('@')},
    {"{", kCtrl | kAlt | kAltGraph, ch('{')},
    {"\xC3\x9F", kAltGraph, ch(0xE1)},                // ß, where AltGr is reported alone
    {"\xC3\xA5", kAlt | kAltGraph, ch(0x86)},         // å, Option-A on a Mac
    {"\xC2\xB2", kCtrl | kAlt | kAltGraph, ch(0xFD)}, // ²
};

// The keys that stay the browser's: reload, zoom, history, address bar, find, full screen,
// developer tools, moving the focus; and keys that type nothing the game can show.
const Case kBrowsersKeys[] = {
    {"F5", 0, std::nullopt},
    {"F11", 0, std::nullopt},
    {"F12", 0, std::nullopt},
    {"F1", 0, std::nullopt},
    {"F3", 0, std::nullopt},
    {"F6", 0, std::nullopt},
    {"F10", 0, std::nullopt},
    {"Tab", 0, std::nullopt},
    {"Tab", kShift, std::nullopt},
    {"r", kCtrl, std::nullopt},
    {"R", kCtrl | kShift, std::nullopt},
    {"l", kCtrl, std::nullopt},
    {"w", kCtrl, std::nullopt},
    {"f", kCtrl, std::nullopt},
    {"+", kCtrl | kShift, std::nullopt},
    {"=", kCtrl, std::nullopt},
    {"-", kCtrl, std::nullopt},
    {"0", kCtrl, std::nullopt},
    {"1", kCtrl, std::nullopt},
    {" ", kCtrl, std::nullopt},
    {"@", kCtrl | kShift, std::nullopt},
    {"Enter", kCtrl, std::nullopt},
    {"Backspace", kCtrl, std::nullopt},
    {"ArrowLeft", kAlt, std::nullopt},
    {"ArrowRight", kAlt, std::nullopt},
    {"Home", kAlt, std::nullopt},
    {"ArrowUp", kCtrl, std::nullopt},
    {"a", kAlt, std::nullopt},
    {"a", kMeta, std::nullopt},
    {"a", kCtrl | kAlt, std::nullopt},      // Ctrl and Alt without AltGr: a shortcut
    {"@", kMeta | kAltGraph, std::nullopt}, // Meta stays the browser's even so
    {"ArrowLeft", kMeta | kAltGraph, std::nullopt},
    {"F5", kAlt, std::nullopt},
    {"\xE2\x82\xAC", 0, std::nullopt}, // € is not in code page 437
    {"\xE2\x82\xAC", kCtrl | kAlt | kAltGraph, std::nullopt},
    {"\xF0\x9F\x98\x80", 0, std::nullopt}, // nor any emoji
    {"\xD0\xB7", 0, std::nullopt},         // nor a Cyrillic letter
    {"Shift", kShift, std::nullopt},
    {"Control", kCtrl, std::nullopt},
    {"AltGraph", kAltGraph, std::nullopt},
    {"Dead", 0, std::nullopt},
    {"CapsLock", 0, std::nullopt},
    {"Unidentified", 0, std::nullopt},
    {"", 0, std::nullopt},
    {"ab", 0, std::nullopt},
    {"\xC3", 0, std::nullopt}, // half a character
};

void expectMapped(std::span<const Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(keyFromBrowser(c.key, c.modifiers), c.expected)
            << "key \"" << c.key << "\" with modifiers " << c.modifiers;
    }
}

TEST(KeyMapping, GivesTheKeysTheTerminalGives) {
    expectMapped(kGamesKeys);
}

TEST(KeyMapping, LeavesTheBrowsersOwnKeysToIt) {
    expectMapped(kBrowsersKeys);
}

} // namespace
} // namespace vantaborne::browser
