/*
 * Compiles text sources of screen art into images of character and attribute bytes, and writes a
 * colour and a monochrome image back as two such sources. compileArt has the text parsed into
 * sections, takes the layers from that source or from the one it borrows, checks their sizes and
 * then looks up each cell's code and attribute. The legend comes from the source being compiled
 * even when the layers are borrowed, so two sources can share one drawing with different
 * attributes. artSources builds such a pair: the colour source holds the layers and the monochrome
 * one names it. A mistake in a source throws SourceError with its name and line.
 */
#include "art_source.hpp"

#include "formats/text_encoding.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vantaborne::art {
namespace {

// One fenced row of a layer, with the line it came from.
struct LayerRow {
    // Kept because some faults, such as a glyph without a code or a key missing from the legend,
    // come to light after parsing.
    int line = 0;
    std::u32string cells;
};

// What one source file holds, before its parts are put together.
struct ParsedSource {
    std::string name;
    // Has no default, so compileArt can tell a missing segment from a given one; a missing offset
    // is simply 0.
    std::optional<std::uint16_t> segment;
    std::uint16_t offset = 0;
    std::string artName;
    int artLine = 0;
    std::map<char, std::uint8_t> legend;
    // Row r here and row r of colors describe the same cells, so compileArt insists on equal
    // counts before it indexes them together.
    std::vector<LayerRow> picture;
    std::vector<LayerRow> colors;
};

// Being noreturn, it lets callers use an optional straight after checking it, and ends a switch
// case without a break.
[[noreturn]] void fail(std::string_view source, int line, const std::string& message) {
    throw SourceError(std::string(source) + ":" + std::to_string(line) + ": " + message);
}

// Returns a view into the same text, which must outlive it. A carriage return is dropped at the
// end alone, so files with CRLF line ends read like the others.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Cuts at the first # wherever it stands, so it serves the [image] and [legend] lines but not
// layer rows, where # may be part of the drawing.
std::string_view withoutComment(std::string_view s) {
    const auto hash = s.find('#');
    return trim(hash == std::string_view::npos ? s : s.substr(0, hash));
}

// Gives a number when the whole text is digits of the base; an empty text, a sign, a trailing
// character or an overflow gives nullopt. In base 16 "0xB800" and "B800" are the same, while a
// bare "0x" keeps its prefix and fails at the x.
std::optional<unsigned> parseNumber(std::string_view s, int base) {
    if (base == 16 && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (true) {
        s = trim(s);
        if (s.empty()) {
            return out;
        }
        const auto end = s.find_first_of(" \t");
        // With no blank left, end is npos and substr takes the whole rest as the last word.
        out.push_back(s.substr(0, end));
        if (end == std::string_view::npos) {
            return out;
        }
        s.remove_prefix(end);
    }
}

// "15 on 1" or "4 on 0 blink" as an attribute byte.
std::uint8_t parseColor(std::string_view source, int line, std::string_view text) {
    const auto w = words(text);
    // The size is tested before w[1] and w[3] are read, and the numbers below are parsed when the
    // shape holds, so a short text never indexes past the words.
    const bool shapeOk = (w.size() == 3 || (w.size() == 4 && w[3] == "blink")) && w[1] == "on";
    const auto fg = shapeOk ? parseNumber(w[0], 10) : std::nullopt;
    const auto bg = shapeOk ? parseNumber(w[2], 10) : std::nullopt;
    if (!fg || !bg) {
        fail(source, line,
             "a colour is written \"FOREGROUND on BACKGROUND\" with an optional \"blink\", "
             "not \"" +
                 std::string(text) + "\"");
    }
    // The background has three bits, because the top bit of the attribute is blink.
    if (*fg > 15 || *bg > 7) {
        fail(source, line,
             "foreground must be 0 to 15 and background 0 to 7 in \"" + std::string(text) + "\"");
    }
    // "15 on 1" gives 0F | 10 = 1F in hexadecimal, and "4 on 0 blink" gives 04 | 00 | 80 = 84.
    return static_cast<std::uint8_t>(*fg | (*bg << 4) | (w.size() == 4 ? 0x80 : 0));
}

void parseImageLine(ParsedSource& out, int line, std::string_view content) {
    const auto eq = content.find('=');
    if (eq == std::string_view::npos) {
        fail(out.name, line, "expected \"key = value\" in [image]");
    }
    // The split is at the first =, so a later one stays in the value. A setting given twice keeps
    // the last value.
    const auto key = trim(content.substr(0, eq));
    const auto value = trim(content.substr(eq + 1));
    if (key == "segment") {
        const auto n = parseNumber(value, 16);
        if (!n || (*n != kColorTextSegment && *n != kMonochromeTextSegment)) {
            fail(out.name, line,
                 "segment must be B800 (colour text memory) or B000 (monochrome text memory)");
        }
        out.segment = static_cast<std::uint16_t>(*n);
    } else if (key == "offset") {
        const auto n = parseNumber(value, 16);
        // A cell is two bytes, so an odd offset would swap characters and attributes. A0 is 160,
        // the start of the second row.
        if (!n || *n % 2 != 0 || *n >= kScreenBytes) {
            fail(out.name, line, "offset must be an even hexadecimal number below FA0");
        }
        out.offset = static_cast<std::uint16_t>(*n);
    } else if (key == "art") {
        if (value.empty()) {
            fail(out.name, line, "art needs the name of a source");
        }
        // A control character can be in no file name, and would cut the messages that name it.
        if (std::any_of(value.begin(), value.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32; })) {
            // The cast above matters where char is signed: bytes of a UTF-8 name from 80
            // hexadecimal up would be negative and count as below 32.
            fail(out.name, line, "art names a source with a control character in its name");
        }
        out.artName = std::string(value);
        out.artLine = line;
    } else {
        fail(out.name, line, "unknown setting \"" + std::string(key) + "\" in [image]");
    }
}

void parseLegendLine(ParsedSource& out, int line, std::string_view content) {
    const auto eq = content.find('=');
    const auto key = eq == std::string_view::npos ? content : trim(content.substr(0, eq));
    // The size is in bytes, so a letter outside ASCII fails as too long. A key of # or [ does not
    // get this far, since parseSource takes such a line for a comment or a section.
    if (eq == std::string_view::npos || key.size() != 1 || key[0] <= ' ' || key[0] > '~' ||
        key[0] == '|') {
        fail(out.name, line,
             "a legend line is \"K = FOREGROUND on BACKGROUND\" with a one-"
             "character key K");
    }
    // A second entry is refused rather than allowed to replace the first, which would recolour
    // cells silently.
    if (out.legend.contains(key[0])) {
        fail(out.name, line, "key '" + std::string(key) + "' is in the legend twice");
    }
    out.legend[key[0]] = parseColor(out.name, line, content.substr(eq + 1));
}

LayerRow parseLayerRow(const ParsedSource& out, int line, std::string_view raw) {
    const auto text = trim(raw);
    // Decoded before measuring, because the width is counted in characters and a box-drawing
    // character takes three bytes.
    const auto cells = decodeUtf8(text);
    if (!cells) {
        fail(out.name, line, "the row is not valid UTF-8");
    }
    // The size test comes first: a lone | is both first and last, and size() - 2 would wrap
    // around. A | between the fences is an ordinary character.
    if (cells->size() < 2 || cells->front() != U'|' || cells->back() != U'|') {
        fail(out.name, line, "a row is written |...| with 80 characters between the fences");
    }
    LayerRow row{line, cells->substr(1, cells->size() - 2)};
    // The exact width is what lets compileArt read cells[c] for all columns without a check.
    if (row.cells.size() != kColumns) {
        fail(out.name, line,
             "the row is " + std::to_string(row.cells.size()) +
                 " characters wide; it must be 80 between the | fences");
    }
    return row;
}

ParsedSource parseSource(std::string_view text, std::string_view name) {
    ParsedSource out;
    out.name = std::string(name);
    enum class Section { none, image, legend, picture, colors } section = Section::none;
    int line = 0;
    std::size_t start = 0;
    // With <= a last line without a newline is read like the others. After a final newline one
    // empty line follows and is skipped; start then passes the size and the loop ends.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const auto raw = text.substr(start, end - start);
        start = end + 1;
        ++line;
        const auto plain = trim(raw);
        // Looks at the first character alone, so a row is safe from this test by its opening
        // fence. Blank and comment lines may stand between the rows of a layer.
        if (plain.empty() || plain.front() == '#') {
            continue;
        }
        // Sections may come in any order and may be reopened; the rows of a reopened layer are
        // added to those already read.
        if (plain.front() == '[') {
            if (plain == "[image]") {
                section = Section::image;
            } else if (plain == "[legend]") {
                section = Section::legend;
            } else if (plain == "[picture]") {
                section = Section::picture;
            } else if (plain == "[colours]") {
                section = Section::colors;
            } else {
                fail(name, line, "unknown section " + std::string(plain));
            }
            continue;
        }
        switch (section) {
        case Section::none:
            fail(name, line, "text before the first section");
        case Section::image:
            parseImageLine(out, line, withoutComment(raw));
            break;
        case Section::legend:
            parseLegendLine(out, line, withoutComment(raw));
            break;
        case Section::picture:
            out.picture.push_back(parseLayerRow(out, line, raw));
            break;
        case Section::colors:
            out.colors.push_back(parseLayerRow(out, line, raw));
            break;
        }
    }
    return out;
}

} // namespace

ScreenImageFile compileArt(std::string_view text, std::string_view sourceName,
                           const SourceReader& readSource) {
    const ParsedSource source = parseSource(text, sourceName);
    if (!source.segment) {
        fail(sourceName, 1, "the [image] section must give the segment (B800 or B000)");
    }
    if (source.legend.empty()) {
        fail(sourceName, 1, "the [legend] section is missing or empty");
    }

    // The layers come from this file or from the one that `art =` names.
    ParsedSource borrowed;
    const ParsedSource* layers = &source;
    if (!source.artName.empty()) {
        if (!source.picture.empty() || !source.colors.empty()) {
            fail(sourceName, source.artLine,
                 "a source with \"art =\" takes its layers from there and has none of its own");
        }
        // parseSource copies what it keeps, so the text from readSource need not outlast this
        // call. The borrowed source is parsed in full and a mistake in its legend still throws,
        // but its segment, offset and legend are not used.
        borrowed = parseSource(readSource(source.artName), source.artName);
        // One level of borrowing rules out circles, including a source that names itself.
        if (!borrowed.artName.empty()) {
            fail(source.artName, borrowed.artLine, "a borrowed source cannot borrow in turn");
        }
        // borrowed is declared outside the if because this pointer is used until the end of the
        // function.
        layers = &borrowed;
    }
    const auto& picture = layers->picture;
    const auto& colors = layers->colors;
    if (picture.empty() || picture.size() > kRows) {
        fail(layers->name, 1,
             "the picture has " + std::to_string(picture.size()) + " rows; it needs 1 to 25");
    }
    if (colors.size() != picture.size()) {
        fail(layers->name, colors.empty() ? 1 : colors.back().line,
             "the colour layer has " + std::to_string(colors.size()) + " rows and the picture " +
                 std::to_string(picture.size()) + "; they must match");
    }
    const auto bytes = picture.size() * kRowBytes;
    // Equality is allowed: 24 rows of 160 bytes at offset 160 come to 4000, FA0 in hexadecimal,
    // and end exactly with the screen.
    if (source.offset + bytes > kScreenBytes) {
        fail(sourceName, 1,
             "at offset " + std::to_string(source.offset) + " the " +
                 std::to_string(picture.size()) + " rows run past the end of the screen");
    }

    ScreenImageFile image;
    image.segment = *source.segment;
    image.offset = source.offset;
    image.data.reserve(bytes);
    for (std::size_t r = 0; r < picture.size(); ++r) {
        for (std::size_t c = 0; c < kColumns; ++c) {
            const std::string where = "column " + std::to_string(c + 1) + ": ";
            const char32_t glyph = picture[r].cells[c];
            const auto code = cp437::codeOfGlyph(glyph);
            if (!code) {
                std::array<char, 8> hex{};
                const auto res = std::to_chars(hex.data(), hex.data() + hex.size(),
                                               static_cast<std::uint32_t>(glyph), 16);
                std::string utf8;
                appendUtf8(utf8, glyph);
                std::string message = where;
                message += "\"" + utf8 + "\" (U+";
                // to_chars writes no terminator, so the length comes from res.ptr. Eight digits
                // hold any 32-bit value.
                message.append(hex.data(), res.ptr);
                message += ") has no code page 437 code";
                fail(layers->name, picture[r].line, message);
            }
            const char32_t key = colors[r].cells[c];
            // Tested before the cast, which could otherwise cut a wider character down to a valid
            // key: U+0161 would become 61 hexadecimal, the letter a.
            const auto entry =
                key < 0x80 ? source.legend.find(static_cast<char>(key)) : source.legend.end();
            if (entry == source.legend.end()) {
                std::string utf8;
                appendUtf8(utf8, key);
                std::string message = where;
                message += "colour key '" + utf8 + "' is not in the legend of ";
                message += sourceName;
                // The row is reported in the source that holds the layers, while the message names
                // the source whose legend lacks the key; with borrowed layers these differ.
                fail(layers->name, colors[r].line, message);
            }
            // The character goes first and its attribute second, the order of text memory.
            image.data.push_back(*code);
            image.data.push_back(entry->second);
        }
    }
    return image;
}

namespace {

// "15 on 1", "4 on 0 blink": the legend's way of writing an attribute.
std::string colourText(std::uint8_t attribute) {
    // The reverse of parseColor: 84 hexadecimal gives "4 on 0 blink".
    return std::to_string(attribute & 0x0F) + " on " + std::to_string((attribute >> 4) & 0x07) +
           ((attribute & 0x80) != 0 ? " blink" : "");
}

std::string commented(std::string_view comment) {
    std::string out;
    std::size_t start = 0;
    while (start < comment.size()) {
        // Without a further newline find gives npos, which min turns into the end of the comment.
        // An empty comment gives no lines at all.
        const std::size_t end = std::min(comment.find('\n', start), comment.size());
        out += "# " + std::string(comment.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return out;
}

} // namespace

ArtPair artSources(const ScreenImageFile& colour, const ScreenImageFile& monochrome,
                   std::string_view colourName, std::string_view comment) {
    // The keys a legend may use, in the order they are given out.
    constexpr std::string_view kKeys =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Both sources share one colour layer, so a key has to stand for a pair. Cells with attributes
    // 1F and 07 and cells with 1F and 0F get two keys, and the colour legend then gives both as
    // "15 on 1".
    std::vector<std::pair<std::uint8_t, std::uint8_t>> pairs; // colour, monochrome; by key
    std::string picture;
    std::string colours;
    // The shorter image decides, and an odd last byte is left out. The count should be a multiple
    // of kColumns, as a row gets its closing fence at its last column.
    const std::size_t cells = std::min(colour.data.size(), monochrome.data.size()) / 2;
    for (std::size_t k = 0; k < cells; ++k) {
        if (k % kColumns == 0) {
            picture += '|';
            colours += '|';
        }
        const auto code = colour.data[2 * k];
        // Characters are taken from the colour image alone. Code 0 is written as a space and
        // compiles back as one.
        picture += code == 0 ? std::string(" ") : std::string(cp437::toUtf8(code));
        const std::pair<std::uint8_t, std::uint8_t> pair{colour.data[2 * k + 1],
                                                         monochrome.data[2 * k + 1]};
        auto found = std::find(pairs.begin(), pairs.end(), pair);
        if (found == pairs.end()) {
            pairs.push_back(pair);
            // push_back may move the elements, so the iterator is taken anew.
            found = pairs.end() - 1;
        }
        // There are 62 keys; at() throws std::out_of_range when a 63rd pair turns up.
        colours += kKeys.at(static_cast<std::size_t>(found - pairs.begin()));
        if (k % kColumns == kColumns - 1) {
            picture += "|\n";
            colours += "|\n";
        }
    }
    // Both legends list the same keys in the same order, which is why the monochrome source can
    // read the colour source's layers.
    const auto legend = [&](bool ofColour) {
        std::string text = "[legend]\n";
        for (std::size_t key = 0; key < pairs.size(); ++key) {
            text += std::string(1, kKeys[key]) + " = " +
                    colourText(ofColour ? pairs[key].first : pairs[key].second) + "\n";
        }
        return text;
    };
    ArtPair sources;
    sources.colour = commented(comment) + "\n[image]\nsegment = B800\n\n" + legend(true) +
                     "\n[picture]\n" + picture + "\n[colours]\n" + colours;
    // Has no layers of its own, which compileArt requires beside "art =". The reader given to
    // compileArt has to find the colour source under colourName. Neither source gets an offset, so
    // both compile at 0.
    sources.monochrome = commented(comment) +
                         "\n[image]\nsegment = B000\nart = " + std::string(colourName) + "\n\n" +
                         legend(false);
    return sources;
}

} // namespace vantaborne::art
