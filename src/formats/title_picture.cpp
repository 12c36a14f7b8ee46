// The game's block letters and the title picture a volume draws with them.
#include "formats/title_picture.hpp"

#include "formats/text_screen.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vantaborne {

namespace {

// A block letter, row by row: '#' a full block, '^' an upper half, '_' a lower half. The
// letters stand on the upper half of their fourth row; its lower half is for the tails of Q
// and the comma.
using Glyph = std::array<std::string_view, 4>;

struct Letter {
    char c;
    Glyph rows;
};

// The banner's H, I, G, S, C, O, R and E as the high-score screen has always shown them, and
// the rest drawn to match.
constexpr std::array<Letter, 50> kLetters{{
    {'A', {"#^^#", "#__#", "#  #", "^  ^"}},
    {'B', {"#^^#", "#__^", "#  #", "^^^^"}},
    {'C', {"#^^^", "#   ", "#   ", "^^^^"}},
    {'D', {"#^^_", "#  #", "#  #", "^^^ "}},
    {'E', {"#^^^", "#__ ", "#   ", "^^^^"}},
    {'F', {"#^^^", "#__ ", "#   ", "^   "}},
    {'G', {"#^^#", "# __", "#  #", "^^^^"}},
    {'H', {"#  #", "#__#", "#  #", "^  ^"}},
    {'I', {"#", "#", "#", "^"}},
    {'J', {"   #", "   #", "#  #", "^^^^"}},
    {'K', {"#  _", "#_^ ", "# ^_", "^  ^"}},
    {'L', {"#   ", "#   ", "#   ", "^^^^"}},
    {'M', {"#_ _#", "# ^ #", "#   #", "^   ^"}},
    {'N', {"#_  #", "# ^_#", "#   #", "^   ^"}},
    {'O', {"#^^#", "#  #", "#  #", "^^^^"}},
    {'P', {"#^^#", "#__#", "#   ", "^   "}},
    {'Q', {"#^^#", "#  #", "#  #", "^^#^"}},
    {'R', {"#^^#", "#__^", "#  #", "^  ^"}},
    {'S', {"#^^^", "#___", "   #", "^^^^"}},
    {'T', {"^#^", " # ", " # ", " ^ "}},
    {'U', {"#  #", "#  #", "#  #", "^^^^"}},
    {'V', {"#  #", "#  #", "^__^", " ^^ "}},
    {'W', {"#   #", "# _ #", "#_^_#", "^   ^"}},
    {'X', {"#  #", "^__^", "_^^_", "^  ^"}},
    {'Y', {"#  #", "^__^", " ## ", " ^^ "}},
    {'Z', {"^^^#", "  _^", "_^  ", "^^^^"}},
    {'0', {"#^^#", "# _#", "#^ #", "^^^^"}},
    {'1', {"_#", " #", " #", " ^"}},
    {'2', {"^^^#", "___#", "#   ", "^^^^"}},
    {'3', {"^^^#", " __#", "   #", "^^^^"}},
    {'4', {"#  #", "#__#", "   #", "   ^"}},
    {'5', {"#^^^", "#__ ", "   #", "^^^ "}},
    {'6', {"#^^^", "#___", "#  #", "^^^^"}},
    {'7', {"^^^#", "   #", "   #", "   ^"}},
    {'8', {"#^^#", "#__#", "#  #", "^^^^"}},
    {'9', {"#^^#", "#__#", "   #", "^^^^"}},
    {' ', {" ", " ", " ", " "}},
    {'.', {" ", " ", " ", "^"}},
    {',', {" ", " ", " ", "#"}},
    {'!', {"#", "#", "^", "^"}},
    {'?', {"^^^#", "  _^", "  ^ ", "  ^ "}},
    {'\'', {"#", " ", " ", " "}},
    {'"', {"# #", "   ", "   ", "   "}},
    {'-', {"   ", "___", "   ", "   "}},
    {'+', {"   ", "_#_", " ^ ", "   "}},
    {':', {" ", "^", " ", "^"}},
    {'(', {"_^", "# ", "# ", " ^"}},
    {')', {"^_", " #", " #", "^ "}},
    {'/', {"  _^", " _^ ", "_^  ", "^   "}},
    {'&', {"_^_ ", "^_^ ", "# ^_", "^^^^"}},
}};

// Code page 437's accented letters, as the plain letter they are drawn as.
constexpr std::array<std::pair<std::uint8_t, char>, 31> kAccented{{
    {0x80, 'C'}, {0x81, 'U'}, {0x82, 'E'}, {0x83, 'A'}, {0x84, 'A'}, {0x85, 'A'}, {0x86, 'A'},
    {0x87, 'C'}, {0x88, 'E'}, {0x89, 'E'}, {0x8A, 'E'}, {0x8B, 'I'}, {0x8C, 'I'}, {0x8D, 'I'},
    {0x8E, 'A'}, {0x8F, 'A'}, {0x90, 'E'}, {0x93, 'O'}, {0x94, 'O'}, {0x95, 'O'}, {0x96, 'U'},
    {0x97, 'U'}, {0x98, 'Y'}, {0x99, 'O'}, {0x9A, 'U'}, {0xA0, 'A'}, {0xA1, 'I'}, {0xA2, 'O'},
    {0xA3, 'U'}, {0xA4, 'N'}, {0xA5, 'N'},
}};

const Glyph& glyphOf(char code) {
    char c = code;
    for (const auto& [accented, plain] : kAccented) {
        if (static_cast<std::uint8_t>(code) == accented) {
            c = plain;
        }
    }
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    const auto letterOf = [](char wanted) {
        return std::find_if(kLetters.begin(), kLetters.end(),
                            [&](const Letter& letter) { return letter.c == wanted; });
    };
    const auto found = letterOf(c);
    return (found != kLetters.end() ? found : letterOf(' '))->rows;
}

std::size_t widthOf(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        width += glyphOf(c)[0].size() + (width > 0 ? 1 : 0);
    }
    return width;
}

constexpr char kFullBlock = '\xDB';
constexpr char kUpperHalf = '\xDF';
constexpr char kLowerHalf = '\xDC';

// The picture's layout: the sky above row 23, its black rows below, the widest line of block
// letters, and the colours of each part for colour and monochrome screens.
constexpr int kSkyRows = 22;
constexpr std::size_t kWidestLine = 76;
constexpr int kMostLines = 4;

struct Colours {
    std::uint8_t sky, faintStar, brightStar, letters, lettersBelow, rule, title, black;
};
constexpr Colours kColourScreen{0x17, 0x17, 0x1F, 0x1E, 0x16, 0x13, 0x1F, 0x07};
constexpr Colours kMonochromeScreen{0x07, 0x07, 0x0F, 0x0F, 0x07, 0x07, 0x0F, 0x07};

// The title broken into lines of block letters no wider than kWidestLine: at blanks, and a word
// too wide for a line of its own between two letters.
std::vector<std::string> linesOf(std::string_view title) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= title.size()) {
        const std::size_t end = std::min(title.find(' ', start), title.size());
        std::string_view word = title.substr(start, end - start);
        start = end + 1;
        while (!word.empty()) {
            const std::string joined =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (widthOf(joined) <= kWidestLine) {
                line = joined;
                break;
            }
            if (!line.empty()) {
                lines.push_back(std::exchange(line, {}));
                continue;
            }
            // A word wider than a line: as many of its letters as fit.
            std::size_t fit = 1;
            while (fit < word.size() && widthOf(word.substr(0, fit + 1)) <= kWidestLine) {
                ++fit;
            }
            lines.emplace_back(word.substr(0, fit));
            word.remove_prefix(fit);
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    if (lines.size() > static_cast<std::size_t>(kMostLines)) {
        lines.resize(static_cast<std::size_t>(kMostLines));
    }
    return lines;
}

class Canvas {
public:
    explicit Canvas(std::uint8_t attribute) : cells_(static_cast<std::size_t>(kScreenBytes)) {
        for (std::size_t k = 0; k < cells_.size(); k += 2) {
            cells_[k] = ' ';
            cells_[k + 1] = attribute;
        }
    }
    void put(int row, int column, char c, std::uint8_t attribute) {
        if (row < 1 || row > kRows || column < 1 || column > kColumns) {
            return;
        }
        const auto at = static_cast<std::size_t>((row - 1) * kColumns + column - 1) * 2;
        cells_[at] = static_cast<std::uint8_t>(c);
        cells_[at + 1] = attribute;
    }
    void text(int row, int column, std::string_view codes, std::uint8_t attribute) {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            put(row, column + static_cast<int>(i), codes[i], attribute);
        }
    }
    std::vector<std::uint8_t> take() && { return std::move(cells_); }

private:
    std::vector<std::uint8_t> cells_;
};

} // namespace

std::array<std::string, 4> blockLetters(std::string_view text) {
    std::array<std::string, 4> rows;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyphOf(text[i]);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            rows[row] += i == 0 ? "" : " ";
            for (const char c : glyph[row]) {
                rows[row] += c == '#'   ? kFullBlock
                             : c == '^' ? kUpperHalf
                             : c == '_' ? kLowerHalf
                                        : ' ';
            }
        }
    }
    return rows;
}

ScreenImageFile drawTitlePicture(std::string_view title, bool colour) {
    const Colours& colours = colour ? kColourScreen : kMonochromeScreen;
    Canvas canvas(colours.black);
    for (int row = 1; row <= kSkyRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            canvas.put(row, column, ' ', colours.sky);
        }
    }
    // The letters, their lines a row apart, then a blank row and the rule, all centred in
    // the sky.
    const std::vector<std::string> lines = linesOf(title);
    const int lineCount = static_cast<int>(lines.size());
    const int height = 5 * lineCount + 1;
    const int top = 1 + (kSkyRows - height) / 2;
    for (int n = 0; n < lineCount; ++n) {
        const std::array<std::string, 4> rows = blockLetters(lines[static_cast<std::size_t>(n)]);
        const int column = centredColumn(rows[0]);
        for (int r = 0; r < 4; ++r) {
            canvas.text(top + 5 * n + r, column, rows[static_cast<std::size_t>(r)],
                        r < 2 ? colours.letters : colours.lettersBelow);
        }
    }
    const int ruleRow = top + height - 1;
    const std::string rule(7, '\xCD');
    const std::string words = "\xB5 " + std::string(title) + " \xC6";
    const int ruleStart = centredColumn(rule + words + rule);
    canvas.text(ruleRow, ruleStart, rule + words + rule, colours.rule);
    canvas.text(ruleRow, ruleStart + static_cast<int>(rule.size()) + 2, title, colours.title);
    // Stars above and below the title, the same for every title.
    std::uint32_t seed = 20'240'601;
    for (int star = 0; star < 40; ++star) {
        seed = seed * 1'103'515'245U + 12'345U;
        const int row = 1 + static_cast<int>((seed >> 16) % kSkyRows);
        seed = seed * 1'103'515'245U + 12'345U;
        const int column = 1 + static_cast<int>((seed >> 16) % kColumns);
        const bool bright = star % 4 == 0;
        if (row < top - 1 || row > ruleRow + 1) {
            canvas.put(row, column, bright ? '\xF9' : '\xFA',
                       bright ? colours.brightStar : colours.faintStar);
        }
    }
    return ScreenImageFile{colour ? kColorTextSegment : kMonochromeTextSegment, 0,
                           std::move(canvas).take()};
}

TitlePictures drawTitlePictures(std::string_view title) {
    return {drawTitlePicture(title, true), drawTitlePicture(title, false)};
}

} // namespace vantaborne
