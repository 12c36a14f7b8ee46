#include "browser/key_mapping.hpp"

#include <gtest/gtest.h>
#include <optional>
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

// The same keys as the terminal's key decoder gives for what a terminal sends.
const Case kCases[] = {
    // Characters as typed, Shift already applied by the browser.
    {"a", 0, ch('a')},
    {"A", kShift, ch('A')},
    {"1", 0, ch('1')},
    {" ", 0, ch(' ')},
    {"\"", kShift, ch('"')},
    {"~", kShift, ch('~')},
    // Named keys: Enter is CR, Backspace 8 (a terminal's DEL too), Escape, Tab.
    {"Enter", 0, ch(13)},
    {"Backspace", 0, ch(8)},
    {"Escape", 0, ch(27)},
    {"Tab", 0, ch(9)},
    {"Tab", kShift, ext(15)},
    // The arrows, the editing block and the function keys: extended keys by PC scan code.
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
    {"F1", 0, ext(59)},
    {"F4", 0, ext(62)},
    {"F5", 0, ext(63)},
    {"F10", 0, ext(68)},
    {"F11", 0, ext(133)},
    {"F12", 0, ext(134)},
    // Older browsers' names of the same keys.
    {"Esc", 0, ch(27)},
    {"Up", 0, ext(72)},
    {"Down", 0, ext(80)},
    // Ctrl and a letter: its control code, as a terminal sends it; Ctrl-@ is extended key 3.
    {"a", kCtrl, ch(1)},
    {"Z", kCtrl | kShift, ch(26)},
    {"[", kCtrl, ch(27)},
    {"\\", kCtrl, ch(28)},
    {"]", kCtrl, ch(29)},
    {"^", kCtrl | kShift, ch(30)},
    {"_", kCtrl | kShift, ch(31)},
    {"@", kCtrl | kShift, ext(3)},
    {" ", kCtrl, ext(3)},
    {"1", kCtrl, std::nullopt},
    // Characters outside ASCII: their code page 437 code, where it has one.
    {"\xC3\xA9", 0, ch(0x82)},             // é
    {"\xC3\x84", kShift, ch(0x8E)},        // Ä
    {"\xC2\xA3", 0, ch(0x9C)},             // £
    {"\xE2\x82\xA7", 0, ch(0x9E)},         // ₧
    {"\xE2\x82\xAC", 0, std::nullopt},     // € is not in code page 437
    {"\xF0\x9F\x98\x80", 0, std::nullopt}, // nor any emoji
    // Keys that belong to the browser or type nothing.
    {"a", kAlt, std::nullopt},
    {"a", kMeta, std::nullopt},
    {"F5", kAlt, std::nullopt},
    {"Shift", kShift, std::nullopt},
    {"Control", kCtrl, std::nullopt},
    {"Dead", 0, std::nullopt},
    {"CapsLock", 0, std::nullopt},
    {"Unidentified", 0, std::nullopt},
    {"", 0, std::nullopt},
    {"ab", 0, std::nullopt},
    {"\xC3", 0, std::nullopt}, // half a character
};

TEST(KeyMapping, GivesTheKeysTheTerminalGives) {
    for (const Case& c : kCases) {
        EXPECT_EQ(keyFromBrowser(c.key, c.modifiers), c.expected)
            << "key \"" << c.key << "\" with modifiers " << c.modifiers;
    }
}

} // namespace
} // namespace vantaborne::browser
