#pragma once
// The character sets a terminal may show the game in: UTF-8, or one byte a character as in
// the C locale and the ISO 8859 sets, where code page 437 is shown through the DEC Special
// Graphics set (as curses draws lines and blocks in VT100-style terminals) and the locale's
// own letters.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vantaborne {

// How code page 437 is shown in a terminal whose character set has 8 bits: each code as one
// byte, either in the ordinary set or (`lineDrawing`) in the DEC Special Graphics set, the
// lines and boxes of VT100-style terminals; `solid` codes (the full block, the dark shade) are
// a blank in the glyph's own colour, and so are the half blocks (`halfBlock`) where the
// terminal shows that colour exactly as a background, and the checkerboard elsewhere.
struct EightBitGlyph {
    char byte = '?';
    bool lineDrawing = false;
    bool solid = false;
    bool halfBlock = false;
};
using EightBitGlyphs = std::array<EightBitGlyph, 256>;

// The glyphs for a terminal whose locale's character set is `charset` (as nl_langinfo(CODESET)
// names it, "ISO-8859-1", "ANSI_X3.4-1968"): letters the set has as its own bytes (never 0x80
// to 0x9F), boxes and lines in DEC Special Graphics (double lines as single ones), each shade as
// what it mostly shows (the light one a blank on its background, the middle one the
// checkerboard, the dark one solid), the full block solid, the half blocks as above, and the
// rest as the nearest ASCII. A set the system
// cannot convert to gets ASCII letters only.
EightBitGlyphs eightBitGlyphsFor(std::string_view charset);

// How a locale's character set can show the screen: UTF-8 as it is, a set of one byte a
// character through eightBitGlyphsFor, and not at all a set of more bytes a character that is
// not UTF-8 (EUC-JP, GB18030, Big5).
enum class CharsetFit { utf8, eightBit, unusable };
CharsetFit charsetFitOf(std::string_view charset, int bytesPerCharacter);

// The character set of the locale the environment chooses (LC_ALL, LC_CTYPE, LANG), as
// nl_langinfo(CODESET) names it, and its longest character in bytes: UTF-8 for a name that
// says so (whether or not the system has that locale), ASCII for C, POSIX or none, and
// otherwise what the locale says (ASCII where the system lacks it). The program's own locale
// is left as it was.
struct LocaleCharset {
    std::string name;
    int bytesPerCharacter = 1;
};
LocaleCharset environmentCharset();

} // namespace vantaborne
