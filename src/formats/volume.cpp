/*
 * Turns the TOML text of a volume into a Volume with a list of problems, and writes a Volume back
 * as TOML. Reading goes in stages: the bytes are checked and rewritten in plain ASCII, toml++
 * parses the rewrite, and VolumeReader walks the parsed tables, turns their texts into code page
 * 437 and reports what the rule functions find. A fault in the first stage or in the parse ends
 * the reading with that one problem, while the walk goes on past faults to gather more. The
 * rewrite keeps the line breaks but not the columns, so columns from the parser must be mapped
 * back before they are used on the file. The rule functions know nothing of TOML: they name parts
 * of a volume, and the reader finds the line for each.
 */
#include "formats/volume.hpp"

#include "formats/game_error.hpp"
#include "formats/input_file.hpp"
#include "formats/text_encoding.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <toml++/toml.h>
#include <tuple>

namespace vantaborne {

namespace {

// The line is the parser's, yet it holds for the file as well, because the ASCII rewrite neither
// adds nor drops a line break.
int lineOf(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

// A place in the file: line and column from 1, columns counted in characters.
struct Place {
    int line = 1;
    int column = 1;

    // Members compare in the order they are declared, so the line decides before the column: 2:1
    // comes after 1:80. The walk in placeOf depends on this order.
    friend auto operator<=>(const Place&, const Place&) = default;
};

// Steps through valid UTF-8 text, keeping the place of the character at `at`.
struct TextCursor {
    std::string_view text;
    // A byte offset, while `place` counts characters; step() moves both together so that they name
    // the same character.
    std::size_t at = 0;
    Place place;

    bool done() const { return at >= text.size(); }
    // Past the end this gives a zero byte, so looking ahead needs no bounds check by the caller. A
    // zero byte in the text reads the same, which is why the end itself is tested with done().
    char byte(std::size_t ahead = 0) const {
        return at + ahead < text.size() ? text[at + ahead] : '\0';
    }
    // Moves past the character at `at`; at the end, stays there.
    void step() {
        if (done()) {
            return;
        }
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte alone gives the length, which is right only for text already checked as
        // UTF-8: 0xC3 steps 2 bytes, 0xE2 steps 3 and 0xF0 steps 4. An unchecked stray byte would
        // throw the cursor off the character borders.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        at = std::min(text.size(), at + length);
        // Only a line feed starts a new line. A carriage return before it counts as one more
        // column, as it does in the first pass of prepareForParsing.
        if (lead == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    // Must not be called at the end of the text: readUtf8 reads the first byte of its span without
    // asking whether there is one.
    char32_t codePoint() const {
        return readUtf8(
                   std::span<const std::uint8_t>(
                       reinterpret_cast<const std::uint8_t*>(text.data()) + at, text.size() - at))
            .codePoint;
    }
};

// How to write a character the screen lacks, where there is a plain way.
std::string_view adviceFor(char32_t c) {
    switch (c) {
    case U'\t':
        return "; write blanks instead";
    case 0x2018:
    case 0x2019:
        return "; write ' instead";
    case 0x201C:
    case 0x201D:
        // The message shows the quote with a backslash before it, because a bare double quote
        // would end the basic text in which the curly one stood.
        return "; write \\\" instead";
    case 0x2013:
    case 0x2014:
        return "; write - instead";
    default:
        // An e followed by U+0301 looks like one letter but is two characters, and it is the mark,
        // not the letter, that is passed in here.
        return isCombiningMark(c) ? "; write the accented letter as one character" : "";
    }
}

// Used both on the size a file reports before it is read and on the length of a text already in
// memory, so the two refusals read alike.
std::string tooLarge(std::uint64_t size) {
    return "the file is " + std::to_string(size) + " bytes long; a volume file is at most " +
           std::to_string(kVolumeFileBytes) +
           " bytes (1 MiB), more than a hundred questions can fill";
}

// One character of the file written as several in the text the parser reads: from `column`
// (the parser's count) on `line`, `width` columns stand for one of the file's.
struct Expansion {
    int line;
    int column;
    int width;
};

// The file as toml++ 3.3.0 may safely read it: in plain ASCII, so that its character tests,
// which run into undefined behaviour on many characters beyond ASCII (even inside a text, when
// a value before it is malformed), never see one. A character beyond ASCII in a text becomes
// its escape (\uXXXX or \UXXXXXXXX); a literal text ('...') becomes the same basic text ("...",
// its quotes and backslashes escaped); one in a comment becomes "?". The values read are those
// of the file.
struct ParserText {
    std::string text;
    std::vector<Expansion> expansions; // in the order of the text

    // The file's column of the parser's `column` on `line`.
    int fileColumn(int line, int column) const {
        // The surplus of the expansions before `column` is taken off. With one of width 6 at
        // column 5, the parser's column 5 stays 5, and 11 loses min(6, 6) - 1 = 5 and gives 6. A
        // column inside the escape also gives the place after the character: 8 loses min(6, 3) - 1
        // = 2 and is 6 too.
        int shift = 0;
        // The binary search needs the expansions sorted by line, which they are because they are
        // appended while the text is walked from front to back.
        auto at = std::lower_bound(expansions.begin(), expansions.end(), line,
                                   [](const Expansion& e, int wanted) { return e.line < wanted; });
        for (; at != expansions.end() && at->line == line && at->column < column; ++at) {
            shift += std::min(at->width, column - at->column) - 1;
        }
        return column - shift;
    }
};

struct Preparation {
    std::optional<VolumeProblem> fault; // when there is one, nothing is to be parsed
    ParserText parserText;
};

// Checks what must be right before the TOML parser may see the file, and makes its ASCII
// text. The first fault found is the one reported: a file too large for any volume, bytes that
// are not UTF-8, a character beyond ASCII outside a text and a comment, a table's name that
// begins with a character no name can (toml++ 3.3.0 fails an assertion there, undefined
// behaviour where assertions are off), a text left open (said in the game's words).
Preparation prepareForParsing(std::string_view text) {
    if (text.size() > kVolumeFileBytes) {
        return {VolumeProblem{0, tooLarge(text.size())}, {}};
    }
    // This pass goes over the whole text before the rewrite starts, because TextCursor trusts lead
    // bytes for its steps and would go astray on bytes that are not UTF-8.
    Place place;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Read read = readUtf8(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(text.data()) + at, text.size() - at));
        // An incomplete character is refused like an invalid one, since no further bytes will
        // come: a text that ends in 0xC3 fails at that byte.
        if (read.status != Utf8Read::Status::complete) {
            char byte[8];
            // The byte shown is the first of the failed sequence, even when a later one broke it:
            // E2 28 is reported as 0xE2. Without the cast, a signed char would be widened to a
            // negative int and print as eight digits.
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[at]));
            return {VolumeProblem{place.line, "column " + std::to_string(place.column) +
                                                  " holds the byte " + byte +
                                                  ", which is not UTF-8: save the file as UTF-8"},
                    {}};
        }
        place = read.codePoint == U'\n' ? Place{place.line + 1, 1}
                                        : Place{place.line, place.column + 1};
        at += read.length;
    }

    ParserText out;
    // Only a starting size; escapes can make the result longer than the file.
    out.text.reserve(text.size());
    int shift = 0; // the parser's columns past the file's on this line
    TextCursor cursor{text, 0, {}};
    // How the character at the cursor is written for the parser, and the step past it.
    enum class As { itself, inText, inLiteralText, inComment, doubleQuote };
    // Everything the parser gets is written here, one character of the file at a time, so the
    // text, the expansions and the cursor cannot fall out of step.
    const auto advance = [&](As as) {
        const auto lead = static_cast<unsigned char>(cursor.byte());
        std::string written;
        if (as == As::doubleQuote) {
            written = "\"";
        } else if (lead < 0x80) {
            // A literal text takes a backslash or a double quote as it stands, but in the basic
            // text it becomes, either would have a meaning of its own. So 'a\b' is written "a\\b",
            // and the parser reads the same three characters.
            const bool escaped = as == As::inLiteralText && (lead == '\\' || lead == '"');
            written = escaped ? std::string{'\\', static_cast<char>(lead)}
                              : std::string(1, static_cast<char>(lead));
        } else if (as == As::inComment) {
            // One column for one character, so nothing has to be recorded. What a comment says
            // does not reach the values, so the character itself can be lost.
            written = "?";
        } else {
            const auto c = static_cast<std::uint32_t>(cursor.codePoint());
            char escape[12];
            std::snprintf(escape, sizeof escape, c > 0xFFFF ? "\\U%08X" : "\\u%04X", c);
            written = escape;
        }
        out.text += written;
        const int width = static_cast<int>(written.size());
        if (width > 1) {
            // The column stored is the parser's, hence the shift: with é at columns 5 and 6 of a
            // line, the first is stored at 5 and raises the shift to 5, the second at 6 + 5 = 11.
            // This must come before the cursor steps, while its place is still that of the
            // character.
            out.expansions.push_back({cursor.place.line, cursor.place.column + shift, width});
            shift += width - 1;
        }
        // The parser counts columns afresh on each line, so the surplus of the line just ended
        // must not reach the next one.
        shift = lead == '\n' ? 0 : shift;
        cursor.step();
    };

    // After a backslash, a character beyond ASCII is no escape: "?" keeps it one the parser
    // refuses.
    const auto escapedAs = [&] {
        return static_cast<unsigned char>(cursor.byte()) < 0x80 ? As::itself : As::inComment;
    };

    enum class In { code, comment, basic, literal, longBasic, longLiteral };
    In in = In::code;
    // Where the latest text began. A missing quote is noticed only later, at the end of the line
    // or of the file, and the message has to point back to the start.
    Place opened;
    // Where a table's header may begin: at the start of a line (blanks aside), outside the
    // brackets and braces of a value.
    bool lineStart = true;
    // True between the brackets of a table's header, so that they are not counted in `depth`.
    bool inHeader = false;
    // How many brackets and braces of values are open. In an array spread over several lines it is
    // above 0, and a [ at the start of a line is then a nested array, not a header.
    int depth = 0;
    // A quote of one character means the text had to close on the line it began, and the message
    // says so; texts in three quotes may run over several lines.
    const auto unclosed = [&](std::string_view quote) {
        return Preparation{
            VolumeProblem{opened.line, "the text that starts at column " +
                                           std::to_string(opened.column) + " has no closing " +
                                           std::string(quote) +
                                           (quote.size() == 1 ? " on its line" : "")},
            {}};
    };
    while (!cursor.done()) {
        const char c = cursor.byte();
        switch (in) {
        case In::code: {
            // Keeps the answer for this character, since `lineStart` is changed at once to speak
            // of the next one. In "  [a]" the two blanks leave it true, so the bracket still
            // counts as first.
            const bool first = lineStart;
            lineStart = c == '\n' || (lineStart && (c == ' ' || c == '\t' || c == '\r'));
            if (static_cast<unsigned char>(c) >= 0x80) {
                return {VolumeProblem{cursor.place.line,
                                      "column " + std::to_string(cursor.place.column) + " holds " +
                                          characterName(cursor.codePoint()) +
                                          " outside a text in quotes; only texts and comments "
                                          "may hold characters beyond ASCII"},
                        {}};
            }
            // The name is looked at before the bracket is handed on, because the parser must not
            // meet a header whose name begins wrongly.
            if (c == '[' && first && depth == 0) {
                std::size_t ahead = cursor.byte(1) == '[' ? 2 : 1;
                while (cursor.byte(ahead) == ' ' || cursor.byte(ahead) == '\t') {
                    ++ahead;
                }
                const auto next = static_cast<unsigned char>(cursor.byte(ahead));
                // A ] passes although no name begins with it, which leaves an empty header to the
                // parser. A byte beyond ASCII passes as well and is reported when the cursor gets
                // to it, as a character outside a text. The unsigned value keeps isalnum within
                // the range it accepts.
                if (next < 0x80 && std::isalnum(next) == 0 &&
                    std::string_view("_-\"']").find(static_cast<char>(next)) ==
                        std::string_view::npos) {
                    // Past the end byte() gives zero, which would be named as if that character
                    // stood in the file, so the offset is compared with the size as well.
                    const std::string what =
                        next == '\n' || next == '\r' || cursor.at + ahead >= text.size()
                            ? "the end of the line"
                            : characterName(next);
                    // Only brackets and blanks were skipped, so `ahead` counts columns as well as
                    // bytes: for "[[ =" at the start of a line it is 3, and the column reported is
                    // 1 + 3 = 4.
                    return {VolumeProblem{
                                cursor.place.line,
                                "column " +
                                    std::to_string(cursor.place.column + static_cast<int>(ahead)) +
                                    " holds " + what +
                                    " where a table's name must begin: a letter, a digit, - or "
                                    "_, or a quote, as in [[question]]"},
                            {}};
                }
                inHeader = true;
                // The first bracket of [[ is written here and the second by the common step below.
                // Left for the next turn, the second would be taken for the start of an array and
                // raise `depth`.
                if (cursor.byte(1) == '[') {
                    advance(As::itself);
                }
            } else if (c == '[' || c == '{') {
                depth += inHeader ? 0 : 1;
            } else if (c == ']' || c == '}') {
                if (inHeader) {
                    inHeader = false;
                    // As with the opening pair, one bracket of ]] is written here and the other
                    // below; otherwise the second would count as the end of an array.
                    if (cursor.byte(1) == ']') {
                        advance(As::itself);
                    }
                } else {
                    // A stray closing bracket must not take the depth below 0: at -1 the test for
                    // a header would fail for the tables that follow.
                    depth = std::max(depth - 1, 0);
                }
            }
            if (c == '#') {
                in = In::comment;
                advance(As::itself);
            } else if (c == '"' || c == '\'') {
                // Noted before the quotes are written, as writing them moves the cursor on.
                opened = cursor.place;
                // An empty text "" is not a triple: its first quote opens a basic text, and the
                // next turn finds the second and closes it.
                const bool triple = cursor.byte(1) == c && cursor.byte(2) == c;
                if (c == '"') {
                    in = triple ? In::longBasic : In::basic;
                } else {
                    in = triple ? In::longLiteral : In::literal;
                }
                // Single quotes are written as double ones too, since a literal text becomes a
                // basic one. The width stays 1, so no column moves.
                for (int quote = 0; quote < (triple ? 3 : 1); ++quote) {
                    advance(As::doubleQuote);
                }
            } else {
                advance(As::itself);
            }
            break;
        }
        case In::comment:
            if (c == '\n') {
                in = In::code;
                lineStart = true;
            }
            // Characters of ASCII pass through unchanged, the line feed that ends the comment
            // among them.
            advance(As::inComment);
            break;
        case In::basic:
        case In::literal:
            // A carriage return and line feed end the line just as a line feed alone does. A
            // carriage return on its own is passed on as part of the text.
            if (c == '\n' || (c == '\r' && cursor.byte(1) == '\n')) {
                return unclosed(in == In::basic ? "\"" : "'");
            }
            // The backslash and the character after it are taken as a pair, so that \" does not
            // close the text and the second of two backslashes does not escape what follows.
            // Before a line feed only the backslash is taken; the next turn then meets the line
            // feed and reports the text as open.
            if (c == '\\' && in == In::basic && cursor.byte(1) != '\n') {
                advance(As::itself);
                // The file may end right after the backslash; the loop then stops and the switch
                // at the end reports the open text.
                if (!cursor.done()) {
                    advance(escapedAs()); // the escaped character, a quote or a backslash
                }
            } else if (c == (in == In::basic ? '"' : '\'')) {
                in = In::code;
                advance(As::doubleQuote);
            } else {
                advance(in == In::basic ? As::inText : As::inLiteralText);
            }
            break;
        case In::longBasic:
        case In::longLiteral: {
            const char quote = in == In::longBasic ? '"' : '\'';
            const As content = in == In::longBasic ? As::inText : As::inLiteralText;
            // Here a backslash may stand before a line feed, where TOML takes it as joining the
            // lines, so the pair is passed on in that case too.
            if (c == '\\' && in == In::longBasic) {
                advance(As::itself);
                if (!cursor.done()) {
                    advance(escapedAs());
                }
            } else if (c == quote && cursor.byte(1) == quote && cursor.byte(2) == quote) {
                // The last three of a run of three to five quotes close the text; the one or
                // two before them belong to it.
                std::size_t run = 3;
                while (run < 5 && cursor.byte(run) == quote) {
                    ++run;
                }
                // Of five quotes, k = 0 and 1 satisfy k + 3 < 5 and are content, while k = 2, 3
                // and 4 close the text. In a literal text the first two stay single quotes, so the
                // parser still sees exactly three double ones at the end.
                for (std::size_t k = 0; k < run; ++k) {
                    advance(k + 3 < run ? content : As::doubleQuote);
                }
                in = In::code;
            } else {
                advance(content);
            }
            break;
        }
        }
    }
    // The file has ended: the four states inside a text mean that its closing quote never came,
    // while code and comment may end anywhere.
    switch (in) {
    case In::basic:
        return unclosed("\"");
    case In::literal:
        return unclosed("'");
    case In::longBasic:
        return unclosed(R"(""")");
    case In::longLiteral:
        return unclosed("'''");
    default:
        return {std::nullopt, std::move(out)};
    }
}

// Collects the problems of one file and turns its texts into code page 437.
class VolumeReader {
public:
    // Neither argument is copied: both the source and the parser's text must outlive the reader.
    VolumeReader(std::string_view source, const ParserText& parserText)
        : source_(source), parserText_(parserText) {}
    void readDocument(const toml::table& document);
    VolumeReading result() && {
        // Problems are found key by key and rule by rule, not in the order of the file. The stable
        // sort puts them by line and leaves those of one line in the order they were found.
        std::stable_sort(
            problems_.begin(), problems_.end(),
            [](const VolumeProblem& a, const VolumeProblem& b) { return a.line < b.line; });
        return VolumeReading{std::move(volume_), std::move(problems_)};
    }
    // Public because readVolume reports faults of the preparation and of the parse through it,
    // before or instead of a walk over the tables.
    void problem(int line, std::string message) {
        problems_.push_back(VolumeProblem{line, std::move(message)});
    }

private:
    // The text a node holds, in code page 437; nothing, with the problem reported, when it is
    // no text or holds a character the screen cannot show.
    std::optional<std::string> text(const toml::node& node, const std::string& what);
    // A text, or an array of one or two: the two screen lines of one field, each read or not
    // (and then empty), with the node of each line. Nothing when the node is neither.
    struct Lines {
        std::array<std::string, 2> text;
        // Tells a line that could not be read from one that is empty in the file: both have an
        // empty text here, but only the latter may be judged by the rules.
        std::array<bool, 2> read{};
        // Null for a line the file does not have. whole() needs the difference: a missing second
        // line is fine, one that is there but could not be read is not.
        std::array<const toml::node*, 2> nodes{};
        bool asArray = false;
        // Every line there was read.
        bool whole() const { return read[0] && (read[1] || nodes[1] == nullptr); }
    };
    std::optional<Lines> lines(const toml::node& node, const std::string& what);
    void readQuestion(const toml::table& table, int number);
    void readHighScores(const toml::node& node);

    // Where `c`, a character of the text `node` holds, stands in the file: the first place from
    // the node's start that holds it as written (one written as an escape: the node's start).
    Place placeOf(const toml::node& node, char32_t c) const;

    std::string_view source_;
    const ParserText& parserText_;
    Volume volume_;
    std::vector<VolumeProblem> problems_;
};

Place VolumeReader::placeOf(const toml::node& node, char32_t c) const {
    const toml::source_region& region = node.source();
    // The parser's columns count the ASCII rewrite, while the walk below goes over the file
    // itself, so both ends of the node are converted first.
    const auto filePlaceOf = [&](const toml::source_position& position) {
        const int line = static_cast<int>(position.line);
        return Place{line, parserText_.fileColumn(line, static_cast<int>(position.column))};
    };
    const Place start = filePlaceOf(region.begin);
    const Place end = filePlaceOf(region.end);
    TextCursor cursor{source_, 0, {}};
    // The cursor can only count its way forward, so each search starts at the top of the file.
    // This is done only to report a problem, not for texts that read well.
    while (!cursor.done() && cursor.place < start) {
        cursor.step();
    }
    for (; !cursor.done() && cursor.place < end; cursor.step()) {
        if (cursor.codePoint() == c) {
            return cursor.place;
        }
    }
    return start;
}

std::optional<std::string> VolumeReader::text(const toml::node& node, const std::string& what) {
    const auto* value = node.as_string();
    if (value == nullptr) {
        problem(lineOf(node), what + " must be a text in double quotes");
        return std::nullopt;
    }
    std::optional<std::string> bytes = cp437::screenText(value->get());
    if (!bytes) {
        // The character is wanted only for the message; U+FFFD fills in should none be named.
        const char32_t c = cp437::firstUnshowable(value->get()).value_or(U'\uFFFD');
        const Place place = placeOf(node, c);
        // The line is that of the character, not of the node: in a text over several lines the two
        // can differ.
        problem(place.line, what + " holds " + characterName(c) + " at column " +
                                std::to_string(place.column) + ", which the screen cannot show" +
                                std::string(adviceFor(c)));
        return std::nullopt;
    }
    return bytes;
}

std::optional<VolumeReader::Lines> VolumeReader::lines(const toml::node& node,
                                                       const std::string& what) {
    Lines result;
    if (node.is_string()) {
        result.nodes[0] = &node;
        // A text that cannot be shown still gives a result, with `read` false. Nothing at all is
        // returned only for a node of the wrong kind or an array of the wrong size.
        auto line = text(node, what);
        result.read[0] = line.has_value();
        result.text[0] = line.value_or("");
        return result;
    }
    const auto* array = node.as_array();
    if (array == nullptr) {
        problem(lineOf(node), what + " must be a text or an array of texts");
        return std::nullopt;
    }
    if (array->empty() || array->size() > result.text.size()) {
        problem(lineOf(node),
                what + " has " + std::to_string(array->size()) + " lines; it has one or two");
        return std::nullopt;
    }
    result.asArray = true;
    // Both lines are tried even when the first fails, so that one reading reports the problems of
    // both. An entry that is no text is refused by text().
    for (std::size_t i = 0; i < array->size(); ++i) {
        result.nodes[i] = array->get(i);
        auto line = text(*array->get(i), what + " line " + std::to_string(i + 1));
        result.read[i] = line.has_value();
        result.text[i] = line.value_or("");
    }
    return result;
}

void VolumeReader::readQuestion(const toml::table& table, int number) {
    using Field = VolumePart::Field;
    const int line = lineOf(table);
    const std::string name = "question " + std::to_string(number);
    Question question;
    // Turns false at the first problem, but the reading goes on to report the others. It keeps the
    // question out of the volume, while `read` further down tells the rules which texts may be
    // judged.
    bool whole = true;

    for (const auto& [key, value] : table) {
        if (key != "category" && key != "question" && key != "answers" && key != "remark") {
            problem(lineOf(value), name + " has an unknown key \"" + shownInMessage(key.str()) +
                                       "\" (known: category, question, answers, remark)");
            // An unknown key keeps the question out even when all its texts are good.
            whole = false;
        }
    }

    // What was read of each text, and the node it was read from, for the game's rules.
    QuestionTextsRead read;
    const toml::node* categoryNode = table.get("category");
    if (categoryNode != nullptr) {
        auto text = this->text(*categoryNode, name + "'s category");
        read.category = text.has_value();
        // A category that could not be read is left empty; `read.category` is false then, so the
        // rules do not call it empty on top of the problem already reported.
        question.category = text.value_or("");
    } else {
        problem(line, name + " has no category");
    }
    whole = whole && read.category;

    const toml::node* questionNode = table.get("question");
    std::optional<Lines> questionLines;
    if (questionNode != nullptr) {
        questionLines = lines(*questionNode, name + "'s question");
    } else {
        problem(line, name + " has no question");
    }
    if (questionLines) {
        question.questionLine1 = questionLines->text[0];
        question.questionLine2 = questionLines->text[1];
        read.question = questionLines->read;
    }
    whole = whole && questionLines && questionLines->whole();

    const toml::node* answersNode = table.get("answers");
    const toml::array* answers = answersNode ? answersNode->as_array() : nullptr;
    if (answersNode == nullptr) {
        problem(line, name + " has no answers");
    } else if (answers == nullptr || answers->size() != question.answers.size()) {
        problem(lineOf(*answersNode), name + "'s answers must be an array of four texts, the "
                                             "right one first");
        // An array of the wrong size counts as no answers at all: none is read, and the test of
        // `whole` below fails.
        answers = nullptr;
    } else {
        for (std::size_t a = 0; a < question.answers.size(); ++a) {
            auto answer = text(*answers->get(a), name + "'s answer " + std::to_string(a + 1));
            read.answers[a] = answer.has_value();
            question.answers[a] = answer.value_or("");
        }
    }
    whole = whole && answers != nullptr &&
            std::all_of(read.answers.begin(), read.answers.end(), [](bool a) { return a; });

    const toml::node* remarkNode = table.get("remark");
    std::optional<Lines> remarkLines;
    if (remarkNode != nullptr) {
        remarkLines = lines(*remarkNode, name + "'s remark");
        // A remark may be missing without harm to the question. One that is there but cannot be
        // read in full keeps the question out.
        whole = whole && remarkLines && remarkLines->whole();
    }
    if (remarkLines) {
        question.remarkLine1 = remarkLines->text[0];
        question.remarkLine2 = remarkLines->text[1];
        read.remark = remarkLines->read;
    }

    // The game's rules on what was read, each told at the line of its text, named as this
    // file names it.
    const auto linesOf = [&](Field field) -> const std::optional<Lines>& {
        return field == Field::question ? questionLines : remarkLines;
    };
    const auto nameOf = [&](const VolumePart& part) {
        switch (part.field) {
        case Field::category:
            return name + "'s category";
        case Field::answer:
            return name + "'s answer " + std::to_string(part.index + 1);
        default: {
            const std::string field = part.field == Field::question ? "question" : "remark";
            const bool oneOfTwo = part.index != VolumePart::kWhole && linesOf(part.field)->asArray;
            return name + "'s " + field +
                   (oneOfTwo ? " line " + std::to_string(part.index + 1) : "");
        }
        }
    };
    // The nodes are followed without a null check. This rests on questionFaults reporting only
    // parts that `read` lets through, and on a flag in `read` being set only for a text whose node
    // was found; a fault on any other part would follow a null pointer here.
    const auto lineOfPart = [&](const VolumePart& part) {
        switch (part.field) {
        case Field::category:
            return lineOf(*categoryNode);
        case Field::answer:
            return lineOf(*answers->get(static_cast<std::size_t>(part.index)));
        default: {
            const Lines& field = *linesOf(part.field);
            return part.index == VolumePart::kWhole
                       ? lineOf(part.field == Field::question ? *questionNode : *remarkNode)
                       : lineOf(*field.nodes[static_cast<std::size_t>(part.index)]);
        }
        }
    };
    for (const VolumeFault& fault : questionFaults(question, read)) {
        // The name of the other part serves the fault of two equal answers. If answers 1 and 3
        // agree, the message ends in "answer 3 is the same as answer 1".
        problem(lineOfPart(fault.part),
                nameOf(fault.part) + " " +
                    describeFault(fault, "answer " + std::to_string(fault.other.index + 1)));
        whole = false;
    }
    if (whole) {
        volume_.questions.push_back(std::move(question));
    }
}

void VolumeReader::readHighScores(const toml::node& node) {
    const toml::array* array = node.as_array();
    if (array == nullptr || !array->is_array_of_tables()) {
        problem(lineOf(node), "high_score must be tables written [[high_score]]");
        return;
    }
    // Each entry's name and points, as far as they could be read, and where they stand.
    std::vector<const toml::node*> names;
    // Grows by one in each turn together with the names and volume_.highScores, even when nothing
    // could be read, so that index k means the same entry in all three.
    std::vector<const toml::node*> points;
    for (std::size_t i = 0; i < array->size(); ++i) {
        // as_table cannot give null here, because the array was found above to hold nothing but
        // tables.
        const toml::table& table = *array->get(i)->as_table();
        const std::string what = "high score " + std::to_string(i + 1);
        if (i >= static_cast<std::size_t>(kHighScorePlaces)) {
            problem(lineOf(table), what + " is one too many: the table has " +
                                       std::to_string(kHighScorePlaces) + " places");
            // The first entry too many is reported and the rest are passed over; the rules below
            // still judge those already read.
            break;
        }
        for (const auto& [key, value] : table) {
            if (key != "name" && key != "points") {
                problem(lineOf(value), what + " has an unknown key \"" + shownInMessage(key.str()) +
                                           "\" (known: name, points)");
            }
        }
        HighScoreEntry entry;
        const toml::node* name = table.get("name");
        if (name == nullptr) {
            problem(lineOf(table), what + " has no name");
        } else if (auto text = this->text(*name, what + "'s name")) {
            entry.name = std::move(*text);
        } else {
            // Null marks the name as not read, so that it is not judged after its problem has been
            // reported.
            name = nullptr;
        }
        const toml::node* value = table.get("points");
        if (value == nullptr) {
            problem(lineOf(table), what + " has no points");
        } else if (const auto* number = value->as_integer()) {
            // A float holds whole numbers exactly up to 16777216; a larger one may be rounded
            // before the rules see it.
            entry.points = static_cast<float>(number->get());
        } else {
            problem(lineOf(*value), what + "'s points must be a whole number");
            value = nullptr;
        }
        names.push_back(name);
        points.push_back(value);
        // Unlike a faulty question, an entry with problems still goes into the volume: left out,
        // it would move the index of those after it away from their nodes.
        volume_.highScores.push_back(std::move(entry));
    }
    // The rules on the names and points that were read, each told at its line.
    const auto nodeOf = [&](const VolumePart& part) {
        const auto k = static_cast<std::size_t>(part.index);
        return part.field == VolumePart::Field::highScorePoints ? points[k] : names[k];
    };
    for (const VolumeFault& fault :
         volumeFaults(volume_, [&](const VolumePart& part) { return nodeOf(part) != nullptr; })) {
        const bool ofPoints = fault.part.field == VolumePart::Field::highScorePoints;
        problem(
            lineOf(*nodeOf(fault.part)),
            "high score " + std::to_string(fault.part.index + 1) +
                (ofPoints ? "'s points " : "'s name ") +
                describeFault(fault, "high score " + std::to_string(fault.other.index + 1) + "'s"));
    }
}

void VolumeReader::readDocument(const toml::table& document) {
    for (const auto& [key, value] : document) {
        if (key != "title" && key != "subject" && key != "name" && key != "high_score" &&
            key != "question") {
            problem(lineOf(value), "unknown key \"" + shownInMessage(key.str()) +
                                       "\" (known: title, subject, name, high_score, question)");
        }
    }
    // The volume's own texts, read and then judged by the rules.
    using Field = VolumePart::Field;
    struct Own {
        Field field;
        const char* key;
        // Points into volume_, so a text that was read lands in the volume directly.
        std::string* value;
        const toml::node* node = nullptr; // where it was read from; none: not read
    };
    std::array<Own, 3> own = {{
        {Field::title, "title", &volume_.title},
        {Field::subject, "subject", &volume_.subject},
        {Field::name, "name", &volume_.name},
    }};
    // A key that is not there draws no problem: title, subject and name may be missing, unlike a
    // question's category or answers.
    for (Own& value : own) {
        if (const toml::node* node = document.get(value.key)) {
            if (auto text = this->text(*node, std::string("the ") + value.key)) {
                *value.value = std::move(*text);
                value.node = node;
            }
        }
    }
    // Null for a part that is none of the three or was not read. It serves both to choose what is
    // judged and to find the node of a fault, so the loop below can follow its result unchecked.
    const auto ownOf = [&](const VolumePart& part) -> const Own* {
        const auto found = std::find_if(
            own.begin(), own.end(), [&](const Own& value) { return value.field == part.field; });
        return found != own.end() && found->node != nullptr ? &*found : nullptr;
    };
    for (const VolumeFault& fault :
         volumeFaults(volume_, [&](const VolumePart& part) { return ownOf(part) != nullptr; })) {
        const Own& value = *ownOf(fault.part);
        problem(lineOf(*value.node),
                std::string("the ") + value.key + " " + describeFault(fault, ""));
    }
    if (const toml::node* scores = document.get("high_score")) {
        readHighScores(*scores);
    }

    const toml::node* questions = document.get("question");
    // With no question key the array is null and the count 0, which leads to the message about too
    // few questions. A key of the wrong kind returns instead and draws one problem, not two.
    const toml::array* array = questions ? questions->as_array() : nullptr;
    if (questions != nullptr && (array == nullptr || !array->is_array_of_tables())) {
        problem(lineOf(*questions), "question must be tables written [[question]]");
        return;
    }
    const std::size_t count = array ? array->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int number = static_cast<int>(i) + 1;
        // The first table past the limit is reported and ends the loop, so a long file does not
        // draw a problem for each one.
        if (number > kVolumeQuestions) {
            problem(lineOf(*array->get(i)), "question " + std::to_string(number) +
                                                " is one too many: a volume holds " +
                                                std::to_string(kVolumeQuestions) + " questions");
            break;
        }
        readQuestion(*array->get(i)->as_table(), number);
    }
    if (count < static_cast<std::size_t>(kVolumeQuestions)) {
        const int line = count > 0 ? lineOf(*array->get(count - 1)) : 1;
        problem(line, "the volume has " + std::to_string(count) + " questions; it needs " +
                          std::to_string(kVolumeQuestions));
    }
}

// Code page 437 text as a TOML basic string: in UTF-8 and double quotes, the quote and the
// backslash escaped.
void appendText(std::string& out, std::string_view codes) {
    out += '"';
    // Escaping byte by byte is sound in UTF-8: the bytes of a character beyond ASCII are all 0x80
    // or above, so none can be taken for a quote or a backslash.
    for (const char c : cp437::toUtf8(codes)) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}

// One or two lines as an array of texts; the second only when it is not empty.
void appendLineArray(std::string& out, std::string_view first, std::string_view second) {
    out += '[';
    appendText(out, first);
    if (!second.empty()) {
        out += ", ";
        appendText(out, second);
    }
    out += ']';
}

} // namespace

HighScoreTable startingTable(const Volume& volume) {
    HighScoreTable table;
    // Entries past the table's places are dropped, and places without an entry keep what a new
    // HighScoreTable holds.
    for (std::size_t k = 0; k < volume.highScores.size() && k < table.places.size(); ++k) {
        table.places[k] = volume.highScores[k];
    }
    return table;
}

bool QuestionTextsRead::operator()(const VolumePart& part) const {
    // A field meant as a whole is judged by its first line. The category does not use the index.
    const auto at = static_cast<std::size_t>(part.index == VolumePart::kWhole ? 0 : part.index);
    switch (part.field) {
    case VolumePart::Field::category:
        return category;
    case VolumePart::Field::question:
        // at() throws on an index outside the lines, where [] would read beside the array.
        return question.at(at);
    case VolumePart::Field::answer:
        return answers.at(at);
    case VolumePart::Field::remark:
        return remark.at(at);
    // The other fields belong to the volume, not to a question, and so are never judged here.
    default:
        return false;
    }
}

// Collects all faults rather than stopping at the first. A text is tested only when `judged` lets
// it through, since one that could not be read arrives here empty and would draw a second
// complaint.
std::vector<VolumeFault> questionFaults(const Question& question, const JudgedPart& judged) {
    using Field = VolumePart::Field;
    using Kind = VolumeFault::Kind;
    std::vector<VolumeFault> faults;
    // True means that no fault was added, which includes a part that is not judged. The size in
    // bytes is the number of characters, since code page 437 takes one byte for each.
    const auto length = [&](VolumePart part, std::string_view text, std::size_t limit) {
        if (judged(part) && text.size() > limit) {
            faults.push_back({part, Kind::tooLong, text.size(), limit});
            return false;
        }
        return true;
    };
    if (judged({Field::category}) && question.category.empty()) {
        faults.push_back({{Field::category}, Kind::empty});
    }
    length({Field::category}, question.category, volume_limits::kCategory);
    // The question and the remark: each line fits its row; the first holds something.
    const std::array<std::pair<Field, std::array<const std::string*, 2>>, 2> twoLines = {{
        {Field::question, {&question.questionLine1, &question.questionLine2}},
        {Field::remark, {&question.remarkLine1, &question.remarkLine2}},
    }};
    for (const auto& [field, lines] : twoLines) {
        if (judged({field, 0}) && lines[0]->empty()) {
            faults.push_back({{field, VolumePart::kWhole}, Kind::empty});
        }
        for (int line = 0; line < 2; ++line) {
            length({field, line}, *lines[static_cast<std::size_t>(line)], volume_limits::kLine);
        }
    }
    // The answers: each fits, is there and is seen as itself; no two are the same.
    std::array<bool, 4> sound{};
    for (std::size_t a = 0; a < question.answers.size(); ++a) {
        const VolumePart part{Field::answer, static_cast<int>(a)};
        const std::string& answer = question.answers[a];
        if (!judged(part)) {
            continue;
        }
        // The search finds nothing both in an empty text and in one of blanks alone, so empty()
        // then tells the two apart.
        if (answer.find_first_not_of(' ') == std::string::npos) {
            faults.push_back({part, answer.empty() ? Kind::empty : Kind::blank});
        } else if (answer.back() == ' ') {
            // It looks the same as the answer without the blank: no player could tell the two
            // apart.
            faults.push_back({part, Kind::endsWithBlank});
        } else {
            // Only an answer that passed all the tests is compared with the others, so two empty
            // answers are each reported as empty and not also as the same.
            sound[a] = length(part, answer, volume_limits::kAnswer);
        }
    }
    for (std::size_t a = 0; a < question.answers.size(); ++a) {
        // Compares with earlier answers only and stops at the first match, so a pair is told once.
        // If answers 1, 3 and 4 agree, 3 and 4 are both reported as the same as 1.
        for (std::size_t b = 0; b < a; ++b) {
            if (sound[a] && sound[b] && question.answers[a] == question.answers[b]) {
                faults.push_back({{Field::answer, static_cast<int>(a)},
                                  Kind::sameAs,
                                  0,
                                  0,
                                  {Field::answer, static_cast<int>(b)}});
                break;
            }
        }
    }
    return faults;
}

std::vector<VolumeFault> volumeFaults(const Volume& volume, const JudgedPart& judged) {
    using Field = VolumePart::Field;
    using Kind = VolumeFault::Kind;
    std::vector<VolumeFault> faults;
    const std::array<std::tuple<Field, const std::string*, std::size_t>, 3> own = {{
        {Field::title, &volume.title, volume_limits::kTitle},
        {Field::subject, &volume.subject, volume_limits::kSubject},
        {Field::name, &volume.name, volume_limits::kName},
    }};
    for (const auto& [field, text, limit] : own) {
        // Only the length is a rule here; an empty title, subject or name is accepted.
        if (judged({field}) && text->size() > limit) {
            faults.push_back({{field}, Kind::tooLong, text->size(), limit});
        }
    }
    // The starting entries as the high-score file would hold them, and read them back.
    HighScoreTable table = startingTable(volume);
    // The entries are written as a high-score file and parsed again, so whether a name survives is
    // settled by the code that handles that file, not by a second set of rules that could drift
    // from it.
    const std::string file = formatHighScores(table);
    const HighScoreTable kept =
        parseHighScores(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    for (std::size_t k = 0; k < volume.highScores.size(); ++k) {
        const HighScoreEntry& entry = volume.highScores[k];
        const VolumePart name{Field::highScoreName, static_cast<int>(k)};
        const VolumePart points{Field::highScorePoints, static_cast<int>(k)};
        // A name that is too long draws that fault alone, even if it would not survive the file
        // either. Entries beyond the table's places were never written, so there is nothing to
        // compare them with.
        if (judged(name) && entry.name.size() > volume_limits::kHighScoreName) {
            faults.push_back(
                {name, Kind::tooLong, entry.name.size(), volume_limits::kHighScoreName});
        } else if (judged(name) && k < kept.places.size() && kept.places[k].name != entry.name) {
            faults.push_back({name, Kind::notKept});
        }
        if (!judged(points)) {
            continue;
        }
        // Points read from a volume file are whole already, but a Volume built in another way may
        // hold fractions. A NaN is caught here too, as it is not equal to itself.
        if (entry.points < 0 || entry.points > volume_limits::kHighScorePoints ||
            entry.points != std::floor(entry.points)) {
            faults.push_back({points, Kind::outOfRange, 0,
                              static_cast<std::size_t>(volume_limits::kHighScorePoints)});
        } else if (k > 0 && judged({Field::highScorePoints, static_cast<int>(k - 1)}) &&
                   volume.highScores[k - 1].points < entry.points) {
            faults.push_back({points,
                              Kind::notFalling,
                              0,
                              0,
                              {Field::highScorePoints, static_cast<int>(k - 1)}});
        }
    }
    return faults;
}

// Gives the end of a sentence whose start the caller writes, as in "question 3's answer 2" and "is
// blank". The kinds that concern points begin with "are" to follow "points".
std::string describeFault(const VolumeFault& fault, std::string_view otherName) {
    using Field = VolumePart::Field;
    switch (fault.kind) {
    case VolumeFault::Kind::tooLong: {
        const std::string where = fault.part.field == Field::name ? " are shown of a web app's name"
                                  : fault.part.field == Field::highScoreName
                                      ? " fit a place of the high-score table"
                                      : " fit on the screen";
        return "is " + std::to_string(fault.length) + " characters long; at most " +
               std::to_string(fault.limit) + where;
    }
    case VolumeFault::Kind::empty:
        // A remark is reported for an empty first line even when its second holds text, so calling
        // it empty could be untrue.
        return fault.part.field == Field::remark ? "starts with an empty line" : "is empty";
    case VolumeFault::Kind::blank:
        return "is blank";
    case VolumeFault::Kind::endsWithBlank:
        return "ends with a blank";
    case VolumeFault::Kind::sameAs:
        return "is the same as " + std::string(otherName);
    case VolumeFault::Kind::notKept:
        return "cannot be kept in the high-score file as it is: a name holding a double quote "
               "can hold no comma and start and end with no blank";
    case VolumeFault::Kind::outOfRange:
        return "are not from 0 to " + std::to_string(fault.limit);
    case VolumeFault::Kind::notFalling:
        return "are more than " + std::string(otherName) + ": the table lists the best first";
    }
    return {};
}

VolumeReading readVolume(std::string_view text) {
    Preparation prepared = prepareForParsing(text);
    // Gets the file's own text to look up places, while the parser below gets the rewrite.
    // `prepared` must stay alive as long as the reader, which keeps a reference to its parser
    // text.
    VolumeReader reader(text, prepared.parserText);
    if (prepared.fault) {
        // Nothing has been parsed at this point, so the result is an empty volume with this one
        // problem.
        reader.problem(prepared.fault->line, prepared.fault->message);
        return std::move(reader).result();
    }
    try {
        const toml::table document = toml::parse(prepared.parserText.text);
        reader.readDocument(document);
    } catch (const toml::parse_error& error) {
        // Only the line is passed on. The error's column counts the ASCII rewrite and could be off
        // from the file's.
        reader.problem(static_cast<int>(error.source().begin.line),
                       "not TOML: " + std::string(error.description()));
    }
    return std::move(reader).result();
}

std::string writeVolume(const Volume& volume, std::string_view headerComment) {
    std::string out;
    std::size_t start = 0;
    // A line feed at the end of the comment adds no empty line: for "a\nb\n" the start goes 0, 2,
    // 4, and 4 is the size.
    while (start < headerComment.size()) {
        std::size_t end = headerComment.find('\n', start);
        end = end == std::string_view::npos ? headerComment.size() : end;
        const std::string_view line = headerComment.substr(start, end - start);
        // An empty line becomes a bare #, with no blank left hanging at its end.
        out += line.empty() ? "#" : "# ";
        out += line;
        out += '\n';
        start = end + 1;
    }
    if (!headerComment.empty()) {
        out += '\n';
    }
    // The volume's own texts, then its starting entries, each table after a blank line.
    const std::array<std::pair<const char*, const std::string*>, 3> own = {{
        {"title", &volume.title},
        {"subject", &volume.subject},
        {"name", &volume.name},
    }};
    bool any = false;
    // These keys must come before the first [[...]] header, since TOML counts a key after a header
    // as part of that table. Empty ones are left out, and reading them back as missing gives an
    // empty text again.
    for (const auto& [key, text] : own) {
        if (!text->empty()) {
            out += std::string(key) + " = ";
            appendText(out, *text);
            out += '\n';
            any = true;
        }
    }
    out += any ? "\n" : "";
    for (const HighScoreEntry& entry : volume.highScores) {
        out += "[[high_score]]\nname = ";
        appendText(out, entry.name);
        // The cast makes the number a whole one as the reader demands; to_string on the float
        // itself would write 500 as 500.000000, which TOML reads as a float.
        out += "\npoints = " + std::to_string(static_cast<long long>(entry.points)) + "\n\n";
    }
    for (const Question& question : volume.questions) {
        out += "[[question]]\ncategory = ";
        appendText(out, question.category);
        out += "\nquestion = ";
        // A single line is written as a plain text and two as an array; lines() takes both forms.
        if (question.questionLine2.empty()) {
            appendText(out, question.questionLine1);
        } else {
            appendLineArray(out, question.questionLine1, question.questionLine2);
        }
        out += "\nanswers = [";
        for (std::size_t a = 0; a < question.answers.size(); ++a) {
            out += a == 0 ? "" : ", ";
            appendText(out, question.answers[a]);
        }
        out += ']';
        // A remark with an empty first line is not written at all, its second line included;
        // questionFaults refuses such a remark.
        if (!question.remarkLine1.empty()) {
            out += "\nremark = ";
            appendLineArray(out, question.remarkLine1, question.remarkLine2);
        }
        out += "\n\n";
    }
    // Blocks end in a blank line that parts them from the next one. After the last it is taken
    // off, so the file ends in a single line feed.
    if (out.ends_with("\n\n")) {
        out.pop_back();
    }
    return out;
}

namespace {
// A volume file that cannot be opened or read: one problem of line 0.
VolumeReading unreadable(const GameError& failure) {
    return VolumeReading{{}, {{0, std::string("cannot be read (") + failure.what() + ")"}}};
}
} // namespace

VolumeReading readVolumeFile(const std::filesystem::path& path) {
    // The optional lets the file be opened inside the try block and still be there after it.
    // Failures while reading are caught by the overload that takes the open file.
    std::optional<InputFile> file;
    try {
        file.emplace(path);
    } catch (const GameError& failure) {
        return unreadable(failure);
    }
    return readVolumeFile(*file);
}

VolumeReading readVolumeFile(InputFile& file) {
    std::string text;
    try {
        // Asked before anything is read, so that a huge file is refused without being loaded.
        if (const std::uint64_t size = file.size(); size > kVolumeFileBytes) {
            return VolumeReading{{}, {{0, tooLarge(size)}}};
        }
        // A file that grows while it is read is cut one byte past the limit, and refused.
        const std::vector<std::uint8_t> bytes = file.readRest(kVolumeFileBytes + 1);
        text.assign(bytes.begin(), bytes.end());
    } catch (const GameError& failure) {
        return unreadable(failure);
    }
    // The length is tested once more in there, and that is where a file that grew past the limit
    // is refused.
    return readVolume(text);
}

std::string describeProblem(std::string_view fileName, const VolumeProblem& problem) {
    std::string out(fileName);
    if (problem.line > 0) {
        out += ":" + std::to_string(problem.line);
    }
    return out + ": " + problem.message;
}

} // namespace vantaborne
