#include "formats/volume.hpp"

#include "formats/game_error.hpp"
#include "formats/input_file.hpp"
#include "formats/text_encoding.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <toml++/toml.h>

namespace vantaborne {

namespace {

int lineOf(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

// A place in the file: line and column from 1, columns counted in characters.
struct Place {
    int line = 1;
    int column = 1;

    friend auto operator<=>(const Place&, const Place&) = default;
};

// Steps through valid UTF-8 text, keeping the place of the character at `at`.
struct TextCursor {
    std::string_view text;
    std::size_t at = 0;
    Place place;

    bool done() const { return at >= text.size(); }
    char byte(std::size_t ahead = 0) const {
        return at + ahead < text.size() ? text[at + ahead] : '\0';
    }
    // Moves past the character at `at`; at the end, stays there.
    void step() {
        if (done()) {
            return;
        }
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        at = std::min(text.size(), at + length);
        if (lead == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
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
        return "; write \\\" instead";
    case 0x2013:
    case 0x2014:
        return "; write - instead";
    default:
        return isCombiningMark(c) ? "; write the accented letter as one character" : "";
    }
}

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
        int shift = 0;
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
    Place place;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Read read = readUtf8(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(text.data()) + at, text.size() - at));
        if (read.status != Utf8Read::Status::complete) {
            char byte[8];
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
    out.text.reserve(text.size());
    int shift = 0; // the parser's columns past the file's on this line
    TextCursor cursor{text, 0, {}};
    // How the character at the cursor is written for the parser, and the step past it.
    enum class As { itself, inText, inLiteralText, inComment, doubleQuote };
    const auto advance = [&](As as) {
        const auto lead = static_cast<unsigned char>(cursor.byte());
        std::string written;
        if (as == As::doubleQuote) {
            written = "\"";
        } else if (lead < 0x80) {
            const bool escaped = as == As::inLiteralText && (lead == '\\' || lead == '"');
            written = escaped ? std::string{'\\', static_cast<char>(lead)}
                              : std::string(1, static_cast<char>(lead));
        } else if (as == As::inComment) {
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
            out.expansions.push_back({cursor.place.line, cursor.place.column + shift, width});
            shift += width - 1;
        }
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
    Place opened;
    // Where a table's header may begin: at the start of a line (blanks aside), outside the
    // brackets and braces of a value.
    bool lineStart = true;
    bool inHeader = false;
    int depth = 0;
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
            if (c == '[' && first && depth == 0) {
                std::size_t ahead = cursor.byte(1) == '[' ? 2 : 1;
                while (cursor.byte(ahead) == ' ' || cursor.byte(ahead) == '\t') {
                    ++ahead;
                }
                const auto next = static_cast<unsigned char>(cursor.byte(ahead));
                if (next < 0x80 && std::isalnum(next) == 0 &&
                    std::string_view("_-\"']").find(static_cast<char>(next)) ==
                        std::string_view::npos) {
                    const std::string what =
                        next == '\n' || next == '\r' || cursor.at + ahead >= text.size()
                            ? "the end of the line"
                            : characterName(next);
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
                if (cursor.byte(1) == '[') {
                    advance(As::itself);
                }
            } else if (c == '[' || c == '{') {
                depth += inHeader ? 0 : 1;
            } else if (c == ']' || c == '}') {
                if (inHeader) {
                    inHeader = false;
                    if (cursor.byte(1) == ']') {
                        advance(As::itself);
                    }
                } else {
                    depth = std::max(depth - 1, 0);
                }
            }
            if (c == '#') {
                in = In::comment;
                advance(As::itself);
            } else if (c == '"' || c == '\'') {
                opened = cursor.place;
                const bool triple = cursor.byte(1) == c && cursor.byte(2) == c;
                if (c == '"') {
                    in = triple ? In::longBasic : In::basic;
                } else {
                    in = triple ? In::longLiteral : In::literal;
                }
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
            advance(As::inComment);
            break;
        case In::basic:
        case In::literal:
            if (c == '\n' || (c == '\r' && cursor.byte(1) == '\n')) {
                return unclosed(in == In::basic ? "\"" : "'");
            }
            if (c == '\\' && in == In::basic && cursor.byte(1) != '\n') {
                advance(As::itself);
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
    VolumeReader(std::string_view source, const ParserText& parserText)
        : source_(source), parserText_(parserText) {}
    void readDocument(const toml::table& document);
    VolumeReading result() && {
        std::stable_sort(
            problems_.begin(), problems_.end(),
            [](const VolumeProblem& a, const VolumeProblem& b) { return a.line < b.line; });
        return VolumeReading{std::move(volume_), std::move(problems_)};
    }
    void problem(int line, std::string message) {
        problems_.push_back(VolumeProblem{line, std::move(message)});
    }

private:
    std::optional<std::string> text(const toml::node& node, const std::string& what,
                                    std::size_t limit);
    // A text, or an array of one or two: the two screen lines of one field, the second empty
    // when there is one. An empty first line is the problem `emptyFirst`.
    std::optional<std::array<std::string, 2>> lines(const toml::node& node, const std::string& what,
                                                    const std::string& emptyFirst);
    void readQuestion(const toml::table& table, int number);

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
    const auto filePlaceOf = [&](const toml::source_position& position) {
        const int line = static_cast<int>(position.line);
        return Place{line, parserText_.fileColumn(line, static_cast<int>(position.column))};
    };
    const Place start = filePlaceOf(region.begin);
    const Place end = filePlaceOf(region.end);
    TextCursor cursor{source_, 0, {}};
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

std::optional<std::string> VolumeReader::text(const toml::node& node, const std::string& what,
                                              std::size_t limit) {
    const auto* value = node.as_string();
    if (value == nullptr) {
        problem(lineOf(node), what + " must be a text in double quotes");
        return std::nullopt;
    }
    std::optional<std::string> bytes = cp437::screenText(value->get());
    if (!bytes) {
        const char32_t c = cp437::firstUnshowable(value->get()).value_or(U'\uFFFD');
        const Place place = placeOf(node, c);
        problem(place.line, what + " holds " + characterName(c) + " at column " +
                                std::to_string(place.column) + ", which the screen cannot show" +
                                std::string(adviceFor(c)));
        return std::nullopt;
    }
    if (bytes->size() > limit) {
        problem(lineOf(node), what + " is " + std::to_string(bytes->size()) +
                                  " characters long; at most " + std::to_string(limit) +
                                  " fit on the screen");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::array<std::string, 2>> VolumeReader::lines(const toml::node& node,
                                                              const std::string& what,
                                                              const std::string& emptyFirst) {
    std::array<std::string, 2> result;
    if (node.is_string()) {
        auto line = text(node, what, volume_limits::kLine);
        if (!line) {
            return std::nullopt;
        }
        result[0] = std::move(*line);
    } else {
        const auto* array = node.as_array();
        if (array == nullptr) {
            problem(lineOf(node), what + " must be a text or an array of texts");
            return std::nullopt;
        }
        if (array->empty() || array->size() > result.size()) {
            problem(lineOf(node),
                    what + " has " + std::to_string(array->size()) + " lines; it has one or two");
            return std::nullopt;
        }
        bool whole = true;
        for (std::size_t i = 0; i < array->size(); ++i) {
            auto line =
                text(*array->get(i), what + " line " + std::to_string(i + 1), volume_limits::kLine);
            whole = whole && line.has_value();
            result[i] = line.value_or("");
        }
        if (!whole) {
            return std::nullopt;
        }
    }
    if (result[0].empty()) {
        problem(lineOf(node), emptyFirst);
        return std::nullopt;
    }
    return result;
}

void VolumeReader::readQuestion(const toml::table& table, int number) {
    const int line = lineOf(table);
    const std::string name = "question " + std::to_string(number);
    Question question;
    bool whole = true;

    for (const auto& [key, value] : table) {
        if (key != "category" && key != "question" && key != "answers" && key != "remark") {
            problem(lineOf(value), name + " has an unknown key \"" + std::string(key.str()) +
                                       "\" (known: category, question, answers, remark)");
            whole = false;
        }
    }

    if (const toml::node* category = table.get("category")) {
        auto text = this->text(*category, name + "'s category", volume_limits::kCategory);
        if (text && text->empty()) {
            problem(lineOf(*category), name + "'s category is empty");
        }
        whole = whole && text && !text->empty();
        question.category = text.value_or("");
    } else {
        problem(line, name + " has no category");
        whole = false;
    }

    if (const toml::node* node = table.get("question")) {
        const auto text = lines(*node, name + "'s question", name + "'s question is empty");
        if (text) {
            question.questionLine1 = (*text)[0];
            question.questionLine2 = (*text)[1];
        }
        whole = whole && text.has_value();
    } else {
        problem(line, name + " has no question");
        whole = false;
    }

    if (const toml::node* node = table.get("answers")) {
        const auto* array = node->as_array();
        if (array == nullptr || array->size() != question.answers.size()) {
            problem(lineOf(*node), name + "'s answers must be an array of four texts, the "
                                          "right one first");
            whole = false;
        } else {
            for (std::size_t a = 0; a < question.answers.size(); ++a) {
                const std::string what = name + "'s answer " + std::to_string(a + 1);
                auto answer = text(*array->get(a), what, volume_limits::kAnswer);
                if (answer && answer->find_first_not_of(' ') == std::string::npos) {
                    problem(lineOf(*array->get(a)),
                            what + (answer->empty() ? " is empty" : " is blank"));
                    answer.reset();
                } else if (answer && answer->back() == ' ') {
                    // It looks the same as the answer without the blank: no player could tell
                    // the two apart.
                    problem(lineOf(*array->get(a)), what + " ends with a blank");
                    answer.reset();
                }
                whole = whole && answer.has_value();
                question.answers[a] = answer.value_or("");
            }
            for (std::size_t a = 0; a < question.answers.size(); ++a) {
                for (std::size_t b = 0; b < a; ++b) {
                    if (!question.answers[a].empty() &&
                        question.answers[a] == question.answers[b]) {
                        problem(lineOf(*array->get(a)),
                                name + "'s answer " + std::to_string(a + 1) +
                                    " is the same as answer " + std::to_string(b + 1));
                        whole = false;
                    }
                }
            }
        }
    } else {
        problem(line, name + " has no answers");
        whole = false;
    }

    if (const toml::node* node = table.get("remark")) {
        const auto text =
            lines(*node, name + "'s remark", name + "'s remark starts with an empty line");
        if (text) {
            question.remarkLine1 = (*text)[0];
            question.remarkLine2 = (*text)[1];
        }
        whole = whole && text.has_value();
    }

    if (whole) {
        volume_.questions.push_back(std::move(question));
    }
}

void VolumeReader::readDocument(const toml::table& document) {
    for (const auto& [key, value] : document) {
        if (key != "title" && key != "question") {
            problem(lineOf(value),
                    "unknown key \"" + std::string(key.str()) + "\" (known: title, question)");
        }
    }
    if (const toml::node* title = document.get("title")) {
        auto text = this->text(*title, "the title", volume_limits::kTitle);
        volume_.title = text.value_or("");
    }

    const toml::node* questions = document.get("question");
    const toml::array* array = questions ? questions->as_array() : nullptr;
    if (questions != nullptr && (array == nullptr || !array->is_array_of_tables())) {
        problem(lineOf(*questions), "question must be tables written [[question]]");
        return;
    }
    const std::size_t count = array ? array->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int number = static_cast<int>(i) + 1;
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

VolumeReading readVolume(std::string_view text) {
    Preparation prepared = prepareForParsing(text);
    VolumeReader reader(text, prepared.parserText);
    if (prepared.fault) {
        reader.problem(prepared.fault->line, prepared.fault->message);
        return std::move(reader).result();
    }
    try {
        const toml::table document = toml::parse(prepared.parserText.text);
        reader.readDocument(document);
    } catch (const toml::parse_error& error) {
        reader.problem(static_cast<int>(error.source().begin.line),
                       "not TOML: " + std::string(error.description()));
    }
    return std::move(reader).result();
}

std::string writeVolume(const Volume& volume, std::string_view headerComment) {
    std::string out;
    std::size_t start = 0;
    while (start < headerComment.size()) {
        std::size_t end = headerComment.find('\n', start);
        end = end == std::string_view::npos ? headerComment.size() : end;
        const std::string_view line = headerComment.substr(start, end - start);
        out += line.empty() ? "#" : "# ";
        out += line;
        out += '\n';
        start = end + 1;
    }
    if (!headerComment.empty()) {
        out += '\n';
    }
    if (!volume.title.empty()) {
        out += "title = ";
        appendText(out, volume.title);
        out += "\n\n";
    }
    for (const Question& question : volume.questions) {
        out += "[[question]]\ncategory = ";
        appendText(out, question.category);
        out += "\nquestion = ";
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
        if (!question.remarkLine1.empty()) {
            out += "\nremark = ";
            appendLineArray(out, question.remarkLine1, question.remarkLine2);
        }
        out += "\n\n";
    }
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
        if (const std::uint64_t size = file.size(); size > kVolumeFileBytes) {
            return VolumeReading{{}, {{0, tooLarge(size)}}};
        }
        // A file that grows while it is read is cut one byte past the limit, and refused.
        const std::vector<std::uint8_t> bytes = file.readRest(kVolumeFileBytes + 1);
        text.assign(bytes.begin(), bytes.end());
    } catch (const GameError& failure) {
        return unreadable(failure);
    }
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
