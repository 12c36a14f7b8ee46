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

// The keys a browser names that the game takes, as the terminal decodes them. Tab and the
// function keys are missing on purpose: they are the browser's.
constexpr std::array<NamedKey, 16> kNamedKeys = {{
    {"Enter", Key::character(13)},
    {"Backspace", Key::character(8)},
    {"Escape", Key::character(27)},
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

} // namespace

std::optional<Key> keyFromBrowser(std::string_view key, int modifiers) {
    const int shortcut = (modifiers & modifier::kAltGraph) != 0
                             ? modifier::kMeta
                             : modifier::kCtrl | modifier::kAlt | modifier::kMeta;
    if ((modifiers & shortcut) != 0) {
        return std::nullopt;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == key) {
            return named.key;
        }
    }
    const std::optional<char32_t> c = singleCharacter(key);
    if (!c || *c < 0x20 || *c == 0x7F) {
        return std::nullopt; // "Shift", "Dead", "CapsLock", "F5", "Tab", ... or a control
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
