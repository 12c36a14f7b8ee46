/*
 * Reads a text list of scores into a table, line by line. Each line is trimmed and split into
 * points and name, the points are checked against the place above, and the name is turned into
 * code page 437 bytes. The first fault throws, so a table is returned only when the whole list has
 * passed.
 */
#include "high_score_list.hpp"

#include "formats/text_encoding.hpp"

#include <charconv>
#include <optional>

namespace vantaborne::art {
namespace {

// The messages below spell out 10000 and 18 as text, so a change here needs one there.
constexpr unsigned kMostPoints = 10000;
constexpr std::size_t kLongestName = 18;

// Since this never returns, code after a failed check can rely on what was checked.
[[noreturn]] void fail(std::string_view list, int line, const std::string& message) {
    throw ScoreListError(std::string(list) + ":" + std::to_string(line) + ": " + message);
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    // A CR is dropped at the end only, which lets lists with CRLF line ends through.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// The name as code page 437 bytes, checked so that the game loads it back unchanged.
std::string nameBytes(std::string_view list, int line, std::string_view name) {
    // Decoding first makes the length count characters, not bytes: é is two bytes in UTF-8 but one
    // character here.
    const auto cells = decodeUtf8(name);
    if (!cells) {
        fail(list, line, "the name is not valid UTF-8");
    }
    if (cells->empty() || cells->size() > kLongestName) {
        fail(list, line,
             "a name has 1 to 18 characters, this one " + std::to_string(cells->size()));
    }
    if (cells->find(U',') != std::u32string::npos || cells->front() == U'"') {
        fail(list, line, "a comma or a leading double quote would not load back as written");
    }
    std::string out;
    for (const char32_t c : *cells) {
        const auto code = cp437::codeOfGlyph(c);
        if (!code || *code < 32) {
            std::string glyph;
            appendUtf8(glyph, c);
            fail(list, line, "\"" + glyph + "\" cannot be part of a name");
        }
        out.push_back(static_cast<char>(*code));
    }
    return out;
}

} // namespace

HighScoreTable readHighScoreList(std::string_view list, std::string_view listName) {
    HighScoreTable table;
    int places = 0;
    std::optional<unsigned> previous;
    int line = 0;
    std::size_t start = 0;
    // With `<=`, a list ending in a line break gets one more pass, whose empty text is skipped but
    // still counted in `line`.
    while (start <= list.size()) {
        auto end = list.find('\n', start);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        const auto text = trimmed(list.substr(start, end - start));
        start = end + 1;
        ++line;
        if (text.empty() || text.front() == '#') {
            continue;
        }
        unsigned points = 0;
        // A sign is not accepted, so -5 fails; 9000 alone fails for want of a name, and 90.5 fails
        // at the point.
        const auto [rest, ec] = std::from_chars(text.data(), text.data() + text.size(), points);
        const auto afterDigits = static_cast<std::size_t>(rest - text.data());
        if (ec != std::errc() || afterDigits == text.size() ||
            (text[afterDigits] != ' ' && text[afterDigits] != '\t')) {
            fail(listName, line, "a place is written as the points, blanks, then the name");
        }
        if (points > kMostPoints) {
            fail(listName, line,
                 "a game scores at most 10000 points, not " + std::to_string(points));
        }
        // Equal points may follow each other; the first place has nothing to be compared with.
        if (previous && points > *previous) {
            fail(listName, line,
                 "places go from best to worst; " + std::to_string(points) +
                     " is more than the place above");
        }
        // Tested before the table is written to, so place 11 is never asked for.
        if (++places > kHighScorePlaces) {
            fail(listName, line, "the table has exactly ten places");
        }
        previous = points;
        // A float holds whole numbers up to 10000 exactly.
        table.place(places) = {nameBytes(listName, line, trimmed(text.substr(afterDigits))),
                               static_cast<float>(points)};
    }
    if (places != kHighScorePlaces) {
        fail(listName, line,
             "the table has exactly ten places, the list " + std::to_string(places));
    }
    return table;
}

} // namespace vantaborne::art
