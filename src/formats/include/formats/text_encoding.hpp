#pragma once
// The two text encodings the game and its tools deal in: code page 437, the character set of
// the PC text screen, and UTF-8, in which the terminal shows it, keys arrive and the picture
// sources are drawn. Code page 437 goes through Unicode: the character a PC screen shows for
// each of the 256 codes, and the way back.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantaborne::cp437 {

// The Unicode code point shown for a code page 437 code (code 0 shows as a blank).
char32_t toUnicode(std::uint8_t code);
// The UTF-8 bytes of that character.
std::string_view toUtf8(std::uint8_t code);
// The code whose glyph is exactly this character, where there is one: codes 1 to 31 and 127
// for the PC's little pictures, 32 for the blank. Control characters have none.
std::optional<std::uint8_t> codeOfGlyph(char32_t codePoint);
// The UTF-8 text of a run of code page 437 codes, as the screen shows them.
std::string toUtf8(std::string_view codes);
// The codes of a UTF-8 text that the screen can show as written: every character a glyph of
// code 32 to 255 (the little pictures of codes 1 to 31 are control codes on the way to the
// screen). Nothing when one is not, or the text is not valid UTF-8.
std::optional<std::string> screenText(std::string_view utf8);
// The first character of a UTF-8 text that screenText refuses (U+FFFD where the bytes are not
// UTF-8); nothing when the screen can show all of it.
std::optional<char32_t> firstUnshowable(std::string_view utf8);

// The code of a character typed as a key, where it has one: a control character is the key of
// the same code (Ctrl-A is 1, code 0 excepted, which announces an extended key), any other
// character its glyph's code or that of the glyph the PC shows for a look-alike (Greek beta
// as the sharp s).
std::optional<std::uint8_t> fromUnicode(char32_t codePoint);

} // namespace vantaborne::cp437

namespace vantaborne {

struct Utf8Read {
    enum class Status {
        complete,   // `codePoint` was read from `length` bytes
        incomplete, // the bytes so far start a character; more are needed
        invalid,    // the first `length` bytes are no character and are to be dropped
    };
    Status status;
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// Reads the character at the start of `bytes` (not empty). Overlong forms, surrogates and
// values past U+10FFFF are invalid.
Utf8Read readUtf8(std::span<const std::uint8_t> bytes);

// The code points of a whole UTF-8 text, or nothing when any part of it is not valid UTF-8
// (by the same rule as readUtf8, a text that ends inside a character included).
std::optional<std::u32string> decodeUtf8(std::string_view text);

// Appends the UTF-8 bytes of one code point (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

// Whether the character is a combining mark, an accent that joins the letter before it.
bool isCombiningMark(char32_t codePoint);

// A character as a message names it: "U+20AC €", or for one that would not show in a message,
// what it is ("U+0009 (a tab)", a control character, a combining accent, an invisible one).
std::string characterName(char32_t codePoint);

// A text from outside (a cell of a sheet, a key of a file, a field of a download) as a message
// may show it on a terminal: UTF-8 as it is, but every control character as its code
// ("U+001B") and every byte that is not UTF-8 as its value ("0xE9"), so that no escape
// sequence in the text ever reaches the terminal.
std::string shownInMessage(std::string_view text);

} // namespace vantaborne
