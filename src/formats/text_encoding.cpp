/*
 * Converts text between code page 437 codes, Unicode code points and UTF-8, and words characters
 * for messages. One glyph table serves both directions: codes index it, and codeOfGlyph searches
 * it. readUtf8 is the single decoder, used by decodeUtf8 for whole texts and by shownInMessage
 * piece by piece; encode is the single encoder, also run at compile time to fill the UTF-8 table.
 * The strict conversions give up on the first bad character, while shownInMessage replaces bad
 * bytes and carries on.
 */
#include "formats/text_encoding.hpp"

#include <array>
#include <cstdio>

namespace vantaborne {
namespace {

// UTF-8 encoding of one code point (at most 4 bytes).
struct Utf8 {
    std::array<char, 4> bytes{};
    // How many of the bytes count. The rest stay 0, and no terminator is promised, so readers must
    // go by this length.
    std::uint8_t length = 0;
};

// Picks the shortest form by size and puts six bits in each byte after the first: é, 0xE9, becomes
// C3 A9. Nothing checks the value, so the caller must pass a real code point, no surrogate and
// none past U+10FFFF.
constexpr Utf8 encode(char32_t c) {
    Utf8 u;
    if (c < 0x80) {
        u.bytes[0] = static_cast<char>(c);
        u.length = 1;
    } else if (c < 0x800) {
        u.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        u.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        u.length = 2;
    } else if (c < 0x10000) {
        u.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        u.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        u.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        u.length = 3;
    } else {
        u.bytes[0] = static_cast<char>(0xF0 | (c >> 18));
        u.bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        u.bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        u.bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
        u.length = 4;
    }
    return u;
}

} // namespace
} // namespace vantaborne

namespace vantaborne::cp437 {
namespace {

// What a PC screen shows for each code. Code 0 shows as a blank, like code 32; codes 1 to 31
// and 127 are the PC's little pictures rather than control characters.
constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    // 0x10
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    // 0x30
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 0x40
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    // 0x50
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    // 0x60
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 0x70
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    // 0x90
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    // 0xA0
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    // 0xC0
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    // 0xD0
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    // 0xF0
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■',
    U'\u00A0'};

// Characters people type for a glyph that the PC shows with a look-alike.
struct Alias {
    char32_t codePoint;
    std::uint8_t code;
};
// Consulted by fromUnicode alone, after the exact glyphs. screenText and firstUnshowable go by
// codeOfGlyph, so to them a Greek beta is not showable.
constexpr std::array<Alias, 5> kAliases = {{
    {U'β', 0xE1},      // Greek beta, shown as the PC's sharp s
    {U'μ', 0xE6},      // Greek mu, shown as the micro sign
    {U'\u2126', 0xEA}, // the ohm sign, shown as Greek omega
    {U'∈', 0xEE},      // element of, shown as Greek epsilon
    {U'ϕ', 0xED},      // the other phi
}};

constexpr std::array<Utf8, 256> encodeAll() {
    std::array<Utf8, 256> all{};
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = encode(kGlyphs[i]);
    }
    return all;
}

constexpr std::array<Utf8, 256> kUtf8 = encodeAll();

} // namespace

// A byte can hold no value outside the table's 256 entries, so no range check is needed.
char32_t toUnicode(std::uint8_t code) {
    return kGlyphs[code];
}

// The view points into the constant table and so stays valid after the call.
std::string_view toUtf8(std::uint8_t code) {
    const Utf8& u = kUtf8[code];
    return std::string_view(u.bytes.data(), u.length);
}

// Finds glyphs, not control characters: ♥ gives 3, but U+0003 gives nothing.
std::optional<std::uint8_t> codeOfGlyph(char32_t codePoint) {
    // Codes 1 and up: the blank that code 0 shows is code 32's.
    for (std::size_t code = 1; code < kGlyphs.size(); ++code) {
        if (kGlyphs[code] == codePoint) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return std::nullopt;
}

// The way back is not exact for code 0: it comes out as an ordinary blank, which reads back as 32.
// A code gives up to three bytes, so the result can be longer than the input.
std::string toUtf8(std::string_view codes) {
    std::string utf8;
    for (const char c : codes) {
        utf8 += toUtf8(static_cast<std::uint8_t>(c));
    }
    return utf8;
}

// All or nothing: malformed UTF-8 or a single character that does not fit gives no text at all. An
// empty input gives an empty text, which is not a failure.
std::optional<std::string> screenText(std::string_view utf8) {
    const std::optional<std::u32string> text = decodeUtf8(utf8);
    if (!text) {
        return std::nullopt;
    }
    std::string codes;
    for (const char32_t c : *text) {
        const std::optional<std::uint8_t> code = codeOfGlyph(c);
        // The little pictures of codes 1 to 31 are found in the table but refused here, so ♥ fails
        // just as a tab does.
        if (!code || *code < 32) {
            return std::nullopt;
        }
        codes += static_cast<char>(*code);
    }
    return codes;
}

// Control characters keep their own number, unlike in codeOfGlyph. U+000D and the glyph ♪
// therefore both give 13. U+0000 has no code.
std::optional<std::uint8_t> fromUnicode(char32_t codePoint) {
    if ((codePoint >= 1 && codePoint < 0x20) || codePoint == 0x7F) {
        return static_cast<std::uint8_t>(codePoint);
    }
    if (const auto code = codeOfGlyph(codePoint)) {
        return code;
    }
    for (const Alias& alias : kAliases) {
        if (alias.codePoint == codePoint) {
            return alias.code;
        }
    }
    return std::nullopt;
}

} // namespace vantaborne::cp437

namespace vantaborne {

Utf8Read readUtf8(std::span<const std::uint8_t> bytes) {
    // Reads the first byte unchecked, which is why the span must not be empty.
    const std::uint8_t lead = bytes[0];
    if (lead < 0x80) {
        return {Utf8Read::Status::complete, lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The range the second byte must lie in, which rules out overlong forms, surrogates and
    // values past U+10FFFF.
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // After E0, a second byte below A0 would give a value under 0x800, which has a shorter
        // form. After ED, a second byte of A0 would already give U+D800, the first surrogate.
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        // After F0, a second byte below 90 would give a value that fits three bytes; after F4, one
        // above 8F would pass U+10FFFF.
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // A continuation byte with no lead, or a byte that can start nothing, is dropped alone.
        return {Utf8Read::Status::invalid, 0, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Checked byte by byte, not up front, so that a wrong byte already present is reported at
        // once: E2 82 is incomplete, but E2 28 is invalid.
        if (i >= bytes.size()) {
            return {Utf8Read::Status::incomplete, 0, 0};
        }
        const std::uint8_t b = bytes[i];
        const std::uint8_t low = i == 1 ? secondLow : std::uint8_t{0x80};
        const std::uint8_t high = i == 1 ? secondHigh : std::uint8_t{0xBF};
        if (b < low || b > high) {
            // Drop what came before the offending byte; it may start something of its own.
            return {Utf8Read::Status::invalid, 0, i};
        }
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        value = (value << 6) | (b & 0x3F);
    }
    return {Utf8Read::Status::complete, value, length};
}

std::optional<std::u32string> decodeUtf8(std::string_view text) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    std::u32string out;
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Read read = readUtf8(bytes.subspan(at));
        // An incomplete character counts as a failure too, because no more bytes will follow the
        // end of the text.
        if (read.status != Utf8Read::Status::complete) {
            return std::nullopt;
        }
        out.push_back(read.codePoint);
        // A complete character is at least one byte long, so the loop moves on each time.
        at += read.length;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    const Utf8 u = encode(codePoint);
    out.append(u.bytes.data(), u.length);
}

} // namespace vantaborne

namespace vantaborne {

// Tests for whole Unicode blocks. An e followed by U+0301 looks like é but is two characters, and
// the glyph table holds only the single é.
bool isCombiningMark(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

std::string characterName(char32_t c) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string digits;
    // Pads to at least four digits, and uses more where the value needs them: U+0009, U+20AC,
    // U+1F600.
    for (auto value = static_cast<std::uint32_t>(c); value != 0 || digits.size() < 4; value >>= 4) {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
    }
    std::string name = "U+" + digits;
    // Must come before the control character test, which a tab would also meet.
    if (c == U'\t') {
        return name + " (a tab)";
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
        return name + " (a control character)";
    }
    if (isCombiningMark(c)) {
        return name + " (an accent that combines with the letter before it)";
    }
    if (c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF) {
        return name + " (an invisible character)";
    }
    // What is left is shown as itself after its number, as in "U+20AC €".
    name += ' ';
    appendUtf8(name, c);
    return name;
}

std::string shownInMessage(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t at = 0; at < text.size();) {
        // Whatever cannot be decoded is shown one byte at a time as hex, so a lone FF becomes
        // "0xFF". The step is 1 and not the reader's length, which is 0 for an incomplete
        // character and would never end the loop.
        const Utf8Read read = readUtf8(std::span<const std::uint8_t>(bytes + at, text.size() - at));
        if (read.status != Utf8Read::Status::complete) {
            char value[8];
            std::snprintf(value, sizeof value, "0x%02X", bytes[at]);
            shown += value;
            ++at;
            continue;
        }
        const char32_t c = read.codePoint;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            // Six characters hold the whole number, since control characters stop at U+009F and so
            // have four digits.
            shown += characterName(c).substr(0, 6); // "U+001B", without what it is
        } else {
            shown.append(text.substr(at, read.length));
        }
        at += read.length;
    }
    return shown;
}

} // namespace vantaborne

namespace vantaborne::cp437 {

// Applies the same test as screenText, but names the culprit. Here an empty result means that
// everything can be shown. Malformed UTF-8 has no character to name, so U+FFFD, the replacement
// character, stands for it.
std::optional<char32_t> firstUnshowable(std::string_view utf8) {
    const std::optional<std::u32string> text = decodeUtf8(utf8);
    if (!text) {
        return U'\uFFFD';
    }
    for (const char32_t c : *text) {
        const auto code = codeOfGlyph(c);
        if (!code || *code < 0x20) {
            return c;
        }
    }
    return std::nullopt;
}

} // namespace vantaborne::cp437
