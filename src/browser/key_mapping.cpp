#include "browser/key_mapping.hpp"

#include "formats/text_encoding.hpp"

#include <array>
#include <cstdint>
#include <span>

namespace vantaborne::browser {
namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// The keys a browser names, as the terminal decodes them.
constexpr std::array<NamedKey, 29> kNamedKeys = {{
    {"Enter", Key::character(13)},
    {"Backspace", Key::character(8)},
    {"Escape", Key::character(27)},
    {"Tab", Key::character(9)},
    {"ArrowUp", Key::extended(scan::kUp)},
    {"ArrowDown", Key::extended(scan::kDown)},
    {"ArrowLeft", Key::extended(scan::kLeft)},
    {"ArrowRight", Key::extended(scan::kRight)},
    {"Home", Key::extended(scan::kHome)},
    {"End", Key::extended(scan::kEnd)},
    {"PageUp", Key::extended(scan::kPageUp)},
    {"PageDown", Key::extended(scan::kPageDown)},
    {"Insert", Key::extended(scan::kInsert)},
    {"Delete", Key::extended(scan::kDelete)},
    {"F1", Key::extended(scan::kF1)},
    {"F2", Key::extended(scan::kF1 + 1)},
    {"F3", Key::extended(scan::kF1 + 2)},
    {"F4", Key::extended(scan::kF1 + 3)},
    {"F5", Key::extended(scan::kF1 + 4)},
    {"F6", Key::extended(scan::kF1 + 5)},
    {"F7", Key::extended(scan::kF1 + 6)},
    {"F8", Key::extended(scan::kF1 + 7)},
    {"F9", Key::extended(scan::kF1 + 8)},
    {"F10", Key::extended(scan::kF10)},
    {"F11", Key::extended(scan::kF11)},
    {"F12", Key::extended(scan::kF12)},
    // Some browsers name the keypad's keys with NumLock off the old way.
    {"Esc", Key::character(27)},
    {"Up", Key::extended(scan::kUp)},
    {"Down", Key::extended(scan::kDown)},
}};

// The one character the key types, if `key` is exactly one UTF-8 character.
std::optional<char32_t> singleCharacter(std::string_view key) {
    const auto bytes = std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
    const Utf8Read read = readUtf8(bytes);
    if (read.status != Utf8Read::Status::complete || read.length != key.size()) {
        return std::nullopt;
    }
    return read.codePoint;
}

// Ctrl with a character: a letter (either case) or one of @ [ \ ] ^ _ gives its control code,
// as a terminal sends it; Ctrl-@ is the PC's extended key 3.
std::optional<Key> controlKey(char32_t c) {
    if (c >= 'a' && c <= 'z') {
        c -= 'a' - 'A';
    }
    if (c == '@' || c == ' ' || c == '2') {
        return Key::extended(scan::kCtrlAt);
    }
    if (c >= 'A' && c <= '_') {
        return Key::character(static_cast<std::uint8_t>(c - '@'));
    }
    return std::nullopt;
}

} // namespace

std::optional<Key> keyFromBrowser(std::string_view key, int modifiers) {
    if ((modifiers & (modifier::kAlt | modifier::kMeta)) != 0) {
        return std::nullopt;
    }
    if (key == "Tab" && (modifiers & modifier::kShift) != 0) {
        return Key::extended(scan::kBackTab);
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == key) {
            return named.key;
        }
    }
    const std::optional<char32_t> c = singleCharacter(key);
    if (!c) {
        return std::nullopt; // "Shift", "Dead", "CapsLock", ... and keys the game lacks
    }
    if ((modifiers & modifier::kCtrl) != 0) {
        return controlKey(*c);
    }
    if (*c < 0x80) {
        return Key::character(static_cast<std::uint8_t>(*c));
    }
    const std::optional<std::uint8_t> code = cp437::fromUnicode(*c);
    if (!code || *code == 0) {
        return std::nullopt;
    }
    return Key::character(*code);
}

} // namespace vantaborne::browser
