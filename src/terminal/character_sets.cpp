#include "terminal/character_sets.hpp"

#include "formats/text_encoding.hpp"

#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <iconv.h>
#include <langinfo.h>

namespace vantaborne {
namespace {

// The DEC Special Graphics byte for code page 437's lines, boxes, shades and a few symbols; 0
// where the set has none. Double and mixed lines become single ones of the same shape.
char lineDrawingByte(std::uint8_t code) {
    switch (code) {
    case 179: // │
    case 186: // ║
        return 'x';
    case 196: // ─
    case 205: // ═
        return 'q';
    case 218: // ┌
    case 201: // ╔
    case 213: // ╒
    case 214: // ╓
        return 'l';
    case 191: // ┐
    case 187: // ╗
    case 183: // ╖
    case 184: // ╕
        return 'k';
    case 192: // └
    case 200: // ╚
    case 211: // ╙
    case 212: // ╘
        return 'm';
    case 217: // ┘
    case 188: // ╝
    case 189: // ╜
    case 190: // ╛
        return 'j';
    case 195: // ├
    case 198: // ╞
    case 199: // ╟
    case 204: // ╠
        return 't';
    case 180: // ┤
    case 181: // ╡
    case 182: // ╢
    case 185: // ╣
        return 'u';
    case 194: // ┬
    case 203: // ╦
    case 209: // ╤
    case 210: // ╥
        return 'w';
    case 193: // ┴
    case 202: // ╩
    case 207: // ╧
    case 208: // ╨
        return 'v';
    case 197: // ┼
    case 206: // ╬
    case 215: // ╫
    case 216: // ╪
        return 'n';
    case 177:       // ▒
    case 220:       // ▄ (where its colours are not exact, see eightBitGlyphsFor)
    case 221:       // ▌
    case 222:       // ▐
    case 223:       // ▀
        return 'a'; // the checkerboard: half of the glyph's colour
    case 4:         // ♦
        return '`';
    case 248: // °
        return 'f';
    case 241: // ±
        return 'g';
    case 243: // ≤
        return 'y';
    case 242: // ≥
        return 'z';
    case 227: // π
        return '{';
    case 156: // £
        return '}';
    case 249: // ∙
    case 250: // ·
        return '~';
    default:
        return 0;
    }
}

// The nearest ASCII for the rest: letters without their accents, arrows as their heads.
char asciiByte(std::uint8_t code) {
    // 128 to 168: Ç ü é â ä à å ç ê ë è ï î ì Ä Å É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ á í ó ú ñ Ñ ª º ¿
    constexpr std::string_view kLetters = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?";
    if (code >= 128 && code < 128 + kLetters.size()) {
        return kLetters[code - 128U];
    }
    switch (code) {
    case 16:  // ►
    case 26:  // →
    case 175: // »
        return '>';
    case 17:  // ◄
    case 27:  // ←
    case 174: // «
        return '<';
    case 24: // ↑
    case 30: // ▲
        return '^';
    case 25: // ↓
    case 31: // ▼
        return 'v';
    case 7:  // •
    case 3:  // ♥
    case 5:  // ♣
    case 6:  // ♠
    case 15: // ☼
        return '*';
    case 9: // ○
    case 1: // ☺
    case 2: // ☻
        return 'o';
    case 254: // ■
        return '#';
    case 170: // ¬
        return '-';
    case 173: // ¡
        return '!';
    case 246: // ÷
        return '/';
    case 225: // ß
        return 'B';
    default:
        return '?';
    }
}

// Converts one character at a time to a character set through iconv.
// What iconv_open gives when it has no converter: its documented failure value, a pointer made
// of -1.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)

class Converter {
public:
    explicit Converter(std::string_view charset)
        : handle_(::iconv_open(std::string(charset).c_str(), "UTF-32LE")) {}
    ~Converter() {
        if (handle_ != kNoConverter) {
            ::iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The one byte the set has for `codePoint`, if it has one.
    std::optional<std::uint8_t> byteOf(char32_t codePoint) {
        if (handle_ == kNoConverter) {
            return std::nullopt;
        }
        char in[4] = {
            static_cast<char>(codePoint & 0xFF), static_cast<char>((codePoint >> 8) & 0xFF),
            static_cast<char>((codePoint >> 16) & 0xFF), static_cast<char>(codePoint >> 24)};
        char out[8] = {};
        char* inAt = in;
        char* outAt = out;
        std::size_t inLeft = sizeof in;
        std::size_t outLeft = sizeof out;
        ::iconv(handle_, nullptr, nullptr, nullptr, nullptr); // a fresh state
        const std::size_t result = ::iconv(handle_, &inAt, &inLeft, &outAt, &outLeft);
        if (result != 0 || inLeft != 0 || outAt - out != 1) {
            return std::nullopt; // not in the set, or only as an approximation
        }
        return static_cast<std::uint8_t>(out[0]);
    }

private:
    iconv_t handle_;
};

} // namespace

EightBitGlyphs eightBitGlyphsFor(std::string_view charset) {
    EightBitGlyphs glyphs{};
    Converter converter(charset);
    for (int code = 0; code < 256; ++code) {
        EightBitGlyph& glyph = glyphs[static_cast<std::size_t>(code)];
        const auto c = static_cast<std::uint8_t>(code);
        if (c == 0 || c == 255 || c == 176) { // ░ too: mostly its background
            glyph.byte = ' ';
        } else if (c >= 0x20 && c < 0x7F) {
            glyph.byte = static_cast<char>(c);
        } else if (c == 219 || c == 178) { // █ ▓: mostly the glyph's colour
            glyph = {' ', false, true};
        } else if (c == 220 || c == 221 || c == 222 || c == 223) { // ▄ ▌ ▐ ▀
            glyph = {'a', true, false, true};
        } else if (const auto own = converter.byteOf(cp437::toUnicode(c)); own && *own >= 0xA0) {
            glyph.byte = static_cast<char>(*own); // never 0x80 to 0x9F: C1 controls
        } else if (const char line = lineDrawingByte(c); line != 0) {
            glyph = {line, true, false};
        } else {
            glyph.byte = asciiByte(c);
        }
    }
    return glyphs;
}

CharsetFit charsetFitOf(std::string_view charset, int bytesPerCharacter) {
    if (charset == "UTF-8" || charset == "utf-8" || charset == "UTF8" || charset == "utf8") {
        return CharsetFit::utf8;
    }
    return bytesPerCharacter <= 1 ? CharsetFit::eightBit : CharsetFit::unusable;
}

LocaleCharset environmentCharset() {
    // The name the environment gives the locale, as setlocale would pick it.
    std::string named;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != 0) {
            named = value;
            break;
        }
    }
    std::string lower = named;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const bool namesUtf8 =
        lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
    // The names that say it need no locale loaded (which maps its files, some 300 KiB).
    if (namesUtf8) {
        return {"UTF-8", 6};
    }
    if (named.empty() || named == "C" || named == "POSIX") {
        return {"ANSI_X3.4-1968", 1};
    }
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = current != nullptr ? current : "C";
    LocaleCharset result{"ANSI_X3.4-1968", 1}; // a locale the system does not have: ASCII
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        result.name = ::nl_langinfo(CODESET);
        result.bytesPerCharacter = static_cast<int>(MB_CUR_MAX);
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return result;
}

} // namespace vantaborne
