/*
 * Turns Open Trivia DB's JSON into questions whose texts are in code page 437 and fit the screen's
 * lines. A source is checked for size and nesting, parsed, and its text encoding worked out once
 * from all its records; each record is then decoded, trimmed, converted and measured on its own. A
 * fault in the source as a whole is thrown as std::runtime_error, while a fault in one record is
 * passed up through the `why` parameters and ends as a line in ImportResult::skipped. Lengths are
 * measured only after conversion, when one byte is one screen character.
 */
#include "opentdb_import.hpp"

#include "formats/text_encoding.hpp"
#include "html_entities.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace vantaborne {

namespace {

// Takes what stands between "&" and ";": "#65" and "#x41" both give 65, and "amp" is looked up by
// name. The "x" is cut off with the "#", because std::from_chars accepts no base prefix. A lone
// "#" is too short for a number and goes to the name lookup.
std::optional<char32_t> referenceValue(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        // The number must use up every digit: "#12a" stops at the "a" and is refused. A value too
        // large for 32 bits comes back as an error, and zero or anything past Unicode's last code
        // point, 0x10FFFF, is refused too.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
            value == 0 || value > 0x10FFFF) {
            return std::nullopt;
        }
        return static_cast<char32_t>(value);
    }
    // A binary search, so kNamedEntities must stay sorted by name in plain byte order. It finds
    // the first name not less than the key, which may be a different one, hence the comparison
    // afterwards. Names are case-sensitive.
    const auto found = std::lower_bound(
        html::kNamedEntities.begin(), html::kNamedEntities.end(), name,
        [](const html::NamedEntity& entity, std::string_view key) { return entity.name < key; });
    if (found != html::kNamedEntities.end() && found->name == name) {
        return found->codePoint;
    }
    return std::nullopt;
}

// Typographic punctuation that code page 437 lacks, written the plain way.
std::optional<std::string_view> plainForm(char32_t c) {
    switch (c) {
    case 0x2018:
    case 0x2019:
    case 0x201B:
    case 0x2032:
        return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033:
        return "\"";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
        return "-";
    // One character becomes three here, so a text can grow in conversion.
    case 0x2026:
        return "...";
    case 0xA0:
    case 0x2009:
    case 0x202F:
        return " ";
    // The soft hyphen is dropped. An empty replacement is not the same as std::nullopt, which
    // tells the caller to keep the character as it is.
    case 0xAD:
        return "";
    default:
        return std::nullopt;
    }
}

// The text in code page 437, typographic punctuation made plain; or the reason it cannot be.
std::optional<std::string> toScreenText(std::string_view utf8, std::string& why) {
    // Works on code points so that plainForm() sees whole characters, then builds UTF-8 again for
    // cp437::screenText(). `why` is written only on failure, worded to follow "has a question
    // that" and the like.
    const std::optional<std::u32string> text = decodeUtf8(utf8);
    if (!text) {
        why = "is not valid UTF-8";
        return std::nullopt;
    }
    std::string plain;
    for (const char32_t c : *text) {
        if (const auto replacement = plainForm(c)) {
            plain += *replacement;
        } else {
            appendUtf8(plain, c);
        }
    }
    std::optional<std::string> bytes = cp437::screenText(plain);
    if (!bytes) {
        // U+FFFD is named if the search for the culprit finds none, so the message can be built
        // either way.
        why = "holds " + characterName(cp437::firstUnshowable(plain).value_or(U'\uFFFD')) +
              ", which the screen cannot show";
        return std::nullopt;
    }
    return bytes;
}

// A question too long for one line, split at the blank that leaves the longer line shortest;
// of two such blanks the earlier wins. Only the blanks that can leave both lines short enough
// are looked at, and the lines are made once: the time is the text's length, however long.
std::optional<std::array<std::string, 2>> wrapQuestion(std::string_view text) {
    // Counts bytes as characters, so the text must already be in code page 437. A text that fits,
    // the empty one included, comes back as the first line with an empty second.
    constexpr std::size_t kLine = volume_limits::kLine;
    if (text.size() <= kLine) {
        return std::array<std::string, 2>{std::string(text), ""};
    }
    if (text.size() > 2 * kLine + 1) {
        return std::nullopt; // two full lines and the blank between them are the most
    }
    // A blank at i leaves lines of i and size - i - 1 characters, each 1 to kLine long.
    std::optional<std::size_t> best;
    // Larger than any split can give, so the first usable blank is taken.
    std::size_t bestLonger = text.size();
    // The start is the smallest i that leaves at most kLine characters for the second line; it
    // cannot wrap below zero, as the text is longer than kLine here. Were kLine 10, a text of 15
    // would be searched from 4 to 10. Blanks at 6 and 8 give lines of 6 and 8 or of 8 and 6, both
    // with 8 as the longer, and the strict comparison keeps the one at 6.
    for (std::size_t i = std::max<std::size_t>(1, text.size() - kLine - 1);
         i <= kLine && i + 1 < text.size(); ++i) {
        const std::size_t longer = std::max(i, text.size() - i - 1);
        if (text[i] == ' ' && longer < bestLonger) {
            bestLonger = longer;
            best = i;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    // The blank at the split belongs to neither line.
    return std::array<std::string, 2>{std::string(text.substr(0, *best)),
                                      std::string(text.substr(*best + 1))};
}

// Expects code page 437, one byte a character. The cast to unsigned char is needed because bytes
// above 127 can be negative as char, which std::toupper does not accept.
std::string shortenCategory(std::string category) {
    for (char& c : category) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (category.size() <= volume_limits::kCategory) {
        return category;
    }
    // The search starts at index kCategory, one past the last character kept, since a blank there
    // still leaves a full-length category. Were the limit 10, "GENERAL KNOWLEDGE" would be cut at
    // the blank at 7 to "GENERAL". With no blank, or only one at the very start, the word is cut
    // at the limit instead of leaving nothing.
    const std::size_t blank = category.rfind(' ', volume_limits::kCategory);
    category.resize(blank == std::string::npos || blank == 0 ? volume_limits::kCategory : blank);
    return category;
}

// How a source's texts are written; one value holds for all its records.
enum class Encoding { html, base64, percent };

// The fields searched for blanks and escapes. The incorrect answers are searched as well, but
// apart from these because they are a list.
constexpr std::array<const char*, 3> kRecordTexts = {"category", "question", "correct_answer"};

// Open Trivia DB encodes every text of an answer the same way, the records' types included:
// base64 makes "multiple" "bXVsdGlwbGU="; both URL encodings (RFC 3986's and the legacy one,
// which writes a blank as "+") leave no blank in any text and need "%" or "+" for some; HTML
// entities leave the blanks as they are.
Encoding encodingOf(const nlohmann::json& records) {
    bool typed = false, plainType = false, blank = false, escaped = false;
    const auto look = [&](const nlohmann::json& value) {
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            blank = blank || text.find(' ') != std::string::npos;
            escaped = escaped || text.find_first_of("%+") != std::string::npos;
        }
    };
    for (const nlohmann::json& record : records) {
        // Malformed records and fields are passed over silently here; importRecord() gives the
        // reason for them later.
        if (!record.is_object()) {
            continue;
        }
        if (const auto type = record.find("type"); type != record.end() && type->is_string()) {
            typed = true;
            const auto& text = type->get_ref<const std::string&>();
            plainType = plainType || text == "multiple" || text == "boolean";
        }
        for (const char* name : kRecordTexts) {
            if (const auto value = record.find(name); value != record.end()) {
                look(*value);
            }
        }
        if (const auto wrong = record.find("incorrect_answers");
            wrong != record.end() && wrong->is_array()) {
            for (const nlohmann::json& answer : *wrong) {
                look(answer);
            }
        }
    }
    // The types are compared while still encoded, so a single readable "multiple" or "boolean"
    // rules base64 out for the whole source. Records without any type give no evidence and leave
    // the choice to the blanks.
    if (typed && !plainType) {
        return Encoding::base64;
    }
    // One blank anywhere outweighs every "%" and "+": "100% sure" makes the source HTML, while
    // "Science%3A%20Computers" with no blank elsewhere makes it URL encoding. With neither sign it
    // is HTML, which changes only character references.
    return !blank && escaped ? Encoding::percent : Encoding::html;
}

// HTML cannot fail, since a reference that is not recognised stays as written. The other two
// return false for malformed text, and `out` may then hold the part decoded so far.
bool decodeText(const std::string& text, Encoding encoding, std::string& out) {
    switch (encoding) {
    case Encoding::html:
        out = decodeHtmlEntities(text);
        return true;
    case Encoding::base64:
        return decodeBase64(text, out);
    case Encoding::percent:
        return decodePercent(text, out);
    }
    return false;
}

// The decoded text of `value`, or the reason (`what` named) there is none.
std::optional<std::string> decodedText(const nlohmann::json& value, Encoding encoding,
                                       const std::string& what, std::string& why) {
    // Must come before get_ref(), which throws on a value of another type.
    if (!value.is_string()) {
        why = "has " + what + " that is not a text";
        return std::nullopt;
    }
    std::string out;
    if (!decodeText(value.get_ref<const std::string&>(), encoding, out)) {
        // Only base64 and URL encoding can get here, so two wordings are enough.
        why = "has " + what + " that is not " +
              (encoding == Encoding::base64 ? "valid base64" : "valid URL encoding");
        return std::nullopt;
    }
    return out;
}

// The decoded text of a record's field, or the reason there is none.
std::optional<std::string> field(const nlohmann::json& record, const char* name, Encoding encoding,
                                 std::string& why) {
    const auto found = record.find(name);
    if (found == record.end()) {
        why = std::string("has no ") + name;
        return std::nullopt;
    }
    return decodedText(*found, encoding, std::string("a ") + name, why);
}

// Blanks at either end are dropped: they cannot be seen, and would tell answers apart that
// look the same.
std::string trimmed(std::string_view text) {
    // A text of blanks only gives an empty one, which importRecord() refuses later.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// One record as a question, or the reason it is left out.
std::optional<Question> importRecord(const nlohmann::json& record, Encoding encoding,
                                     std::string& why) {
    if (!record.is_object()) {
        why = "is not an object";
        return std::nullopt;
    }
    // The type is read first, so a true-or-false record is reported as such and not for its
    // shorter list of answers.
    const std::optional<std::string> type = field(record, "type", encoding, why);
    if (!type) {
        return std::nullopt;
    }
    if (*type != "multiple") {
        why = "is not multiple choice (" + shownInMessage(*type) + ")";
        return std::nullopt;
    }
    // Each field is read only if the one before it was, so `why` keeps the first failure and a
    // check of the last one covers all three.
    const auto category = field(record, "category", encoding, why);
    const auto question = category ? field(record, "question", encoding, why) : std::nullopt;
    const auto correct = question ? field(record, "correct_answer", encoding, why) : std::nullopt;
    if (!correct) {
        return std::nullopt;
    }
    const auto incorrect = record.find("incorrect_answers");
    if (incorrect == record.end()) {
        why = "has no incorrect_answers";
        return std::nullopt;
    }
    // The size is settled here because the loop below indexes the list without looking, and a
    // question holds exactly four answers.
    if (!incorrect->is_array() || incorrect->size() != 3) {
        why = "has incorrect_answers that are not a list of three";
        return std::nullopt;
    }
    // The correct answer takes index 0 and the incorrect ones follow in their order; the result
    // keeps that arrangement.
    std::array<std::string, 4> answers{*correct};
    for (std::size_t a = 0; a < 3; ++a) {
        const auto answer = decodedText((*incorrect)[a], encoding,
                                        "an incorrect answer " + std::to_string(a + 1), why);
        if (!answer) {
            return std::nullopt;
        }
        answers[a + 1] = *answer;
    }

    Question result;
    // Kept apart from `why` so that the field can be named in front of it, as in "has a question
    // that is not valid UTF-8".
    std::string reason;
    const auto categoryText = toScreenText(trimmed(*category), reason);
    if (!categoryText) {
        why = "has a category that " + reason;
        return std::nullopt;
    }
    const auto questionText = toScreenText(trimmed(*question), reason);
    if (!questionText) {
        why = "has a question that " + reason;
        return std::nullopt;
    }
    result.category = shortenCategory(*categoryText);
    // Wrapped only after conversion, because the replacements can change the length.
    const auto lines = wrapQuestion(*questionText);
    if (!lines) {
        why = "has a question too long for two lines of " + std::to_string(volume_limits::kLine);
        return std::nullopt;
    }
    result.questionLine1 = (*lines)[0];
    result.questionLine2 = (*lines)[1];
    for (std::size_t a = 0; a < answers.size(); ++a) {
        const auto answer = toScreenText(trimmed(answers[a]), reason);
        if (!answer) {
            // Here answer 1 is the correct one, so the first incorrect answer is number 2; the
            // decoding messages above count the incorrect ones by themselves from 1.
            why = "has an answer " + std::to_string(a + 1) + " that " + reason;
            return std::nullopt;
        }
        if (answer->empty() || answer->size() > volume_limits::kAnswer) {
            why = "has an answer " + std::to_string(a + 1) + " of " +
                  std::to_string(answer->size()) + " characters; 1 to " +
                  std::to_string(volume_limits::kAnswer) + " fit";
            return std::nullopt;
        }
        // Compares the converted texts, so two answers that differ only in curly and straight
        // quotes count as the same. Upper and lower case still tell answers apart.
        for (std::size_t b = 0; b < a; ++b) {
            if (result.answers[b] == *answer) {
                why = "has two answers the same";
                return std::nullopt;
            }
        }
        result.answers[a] = *answer;
    }
    // Only an empty question has an empty first line, as a split leaves at least one character on
    // each side.
    if (result.category.empty() || result.questionLine1.empty()) {
        why = "has an empty category or question";
        return std::nullopt;
    }
    return result;
}

// The six bits a base64 character stands for, or -1 for any other. "=" also gives -1, so the
// decoder has to deal with padding before it asks.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// The digit's value in either case, or -1; decodePercent() uses the same -1 for a digit that is
// missing at the text's end.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A place in a file, as an editor counts lines and columns (from 1).
struct Place {
    long line;
    std::size_t column;
};

Place placeIn(std::string_view text, std::size_t at) {
    const std::string_view before = text.substr(0, at);
    const std::size_t lineStart = before.rfind('\n');
    return {static_cast<long>(std::count(before.begin(), before.end(), '\n')) + 1,
            at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1};
}

// Where the first bracket or brace deeper than an Open Trivia DB answer nests stands, if one
// does (outside texts), looked for before the parser builds anything of it.
std::optional<std::size_t> tooDeep(std::string_view json) {
    // Counts openings less closings in one pass without recursion. The kinds of bracket are not
    // matched with each other; that is left to the parser.
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inText) {
            // Steps over the escaped character, so that \" does not end the text and a bracket
            // after it is not counted.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // The answer, the results, a record and its incorrect answers bring the depth to 4,
            // which passes; a fifth opening is returned.
            if (++depth > kDeepestAnswer) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace

// "&CounterClockwiseContourIntegral;", HTML 5's longest name, is 33 characters.
constexpr std::size_t kLongestReference = 40;

// A single pass whose output is not read again, so "&amp;lt;" gives "&lt;" and not "<".
std::string decodeHtmlEntities(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            // Looked for as far as the longest name reaches, not to the text's end.
            const std::size_t semicolon = text.substr(i + 1, kLongestReference).find(';');
            // The semicolon was found relative to i + 1 and is put back in terms of the whole
            // text. For "&amp;" at 0 it is found at 3, so `end` is 4, the name is the 3 characters
            // from 1, and reading goes on at 5.
            const std::size_t end =
                semicolon == std::string_view::npos ? semicolon : i + 1 + semicolon;
            if (end != std::string_view::npos) {
                if (const auto value = referenceValue(text.substr(i + 1, end - i - 1))) {
                    appendUtf8(out, *value);
                    i = end + 1;
                    continue;
                }
            }
        }
        // A "&" that starts no known reference is copied alone and the search resumes right after
        // it, so "&&lt;" still gives "&<".
        out += text[i++];
    }
    return out;
}

// Gathers six bits a character and writes a byte whenever eight are there. On failure `decoded`
// keeps what was written up to that point, so only the return value tells whether it can be used.
bool decodeBase64(std::string_view text, std::string& decoded) {
    decoded.clear();
    std::uint32_t bits = 0;
    int count = 0;
    std::size_t padding = 0;
    for (const char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = base64Value(c);
        // Once a "=" has been seen, only more of them may follow.
        if (value < 0 || padding > 0) {
            return false;
        }
        // Bits already written are shifted out of the top, which is harmless because only the
        // lowest `count` are still needed. In "TWE=", T and W (19 and 22) make 1238 with 12 bits;
        // shifted right by 4 that is 77, "M", and 4 bits wait for the next character.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            decoded += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    // Padding may be left out altogether, but where it is given the length must be a multiple of
    // 4: "TWE=" and "TWE" both decode to "Ma", while "TWE==" is refused.
    return padding <= 2 && (text.size() % 4 == 0 || padding == 0);
}

// Gives raw bytes: "%C3%A9" becomes two bytes that form one character in UTF-8, which
// toScreenText() checks later. As with base64, `decoded` may be partly filled on failure.
bool decodePercent(std::string_view text, std::string& decoded) {
    decoded.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' '; // the legacy form's blank; RFC 3986's writes "+" as %2B
            continue;
        }
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Each digit's index is checked first, so a "%" at the end or with one digit after it is
        // refused without reading past the text.
        const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return false;
        }
        decoded += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step skips the "%".
        i += 2;
    }
    return true;
}

// Every refusal of the source comes before its first record is added, so a source thrown out for
// one of these reasons leaves `into` as it was.
void importOpenTriviaDbFile(const ImportSource& source, ImportResult& into) {
    if (source.json.size() > kImportFileBytes) {
        throw std::runtime_error(tooLargeForImport(source.name, source.json.size()));
    }
    // Must come before parsing, so that deeply nested input never gets as far as building a JSON
    // tree.
    if (const std::optional<std::size_t> deep = tooDeep(source.json)) {
        const Place at = placeIn(source.json, *deep);
        throw std::runtime_error(source.name + ":" + std::to_string(at.line) + ":" +
                                 std::to_string(at.column) +
                                 ": nested deeper than an Open Trivia "
                                 "DB answer is (" +
                                 std::to_string(kDeepestAnswer) + " brackets and braces)");
    }
    nlohmann::json answer;
    try {
        answer = nlohmann::json::parse(source.json);
    } catch (const nlohmann::json::parse_error& error) {
        // Where reading stopped (the last byte of the token that broke the syntax), as an
        // editor counts lines and columns.
        const std::size_t at =
            std::min<std::size_t>(error.byte > 0 ? error.byte - 1 : 0, source.json.size());
        // The parser counts bytes from 1 and placeIn() from 0, hence the subtraction above; the
        // guard keeps a 0 from wrapping round, and the limit covers a stop past the last byte.
        const Place place = placeIn(source.json, at);
        throw std::runtime_error(source.name + ":" + std::to_string(place.line) + ":" +
                                 std::to_string(place.column) + ": not valid JSON" +
                                 (at >= source.json.size() ? " (it ends too soon)" : ""));
    } catch (const nlohmann::json::out_of_range&) {
        // The one other refusal of the parser, which says no place for it.
        throw std::runtime_error(source.name + ": holds a number too large to read");
    }
    // For anything but an object end() only fills the place; is_object() is tested first below, so
    // it is never taken for a found entry.
    const auto records = answer.is_object() ? answer.find("results") : answer.end();
    if (!answer.is_object() || records == answer.end() || !records->is_array()) {
        throw std::runtime_error(source.name +
                                 ": not an Open Trivia DB answer (no \"results\" array)");
    }
    // Settled over all records before the first is decoded, since a single record may hold no
    // telling character.
    const Encoding encoding = encodingOf(*records);
    for (std::size_t i = 0; i < records->size(); ++i) {
        std::string why;
        if (auto question = importRecord((*records)[i], encoding, why)) {
            into.questions.push_back(std::move(*question));
        } else {
            // Records are counted from 1 over the whole list, the imported ones included, so the
            // number finds the record in the source.
            into.skipped.push_back(source.name + ": record " + std::to_string(i + 1) + " " + why);
        }
    }
}

// The first source refused ends the import with its exception, and the questions of the sources
// before it are lost with the result. A caller that wants to keep them calls
// importOpenTriviaDbFile() for each source.
ImportResult importOpenTriviaDb(std::span<const ImportSource> sources) {
    ImportResult result;
    for (const ImportSource& source : sources) {
        importOpenTriviaDbFile(source, result);
    }
    return result;
}

// Needs only the size, so a caller can refuse a file in the same words without having read it.
std::string tooLargeForImport(std::string_view name, std::uint64_t size) {
    return std::string(name) + ": the file is " + std::to_string(size) +
           " bytes long; an Open Trivia DB file is at most " + std::to_string(kImportFileBytes) +
           " bytes (64 MiB), far more than its answers hold";
}

// Makes the file-local conversion available outside, so other importers can follow the same rules.
// Blanks at the ends are not dropped here.
std::optional<std::string> importedScreenText(std::string_view utf8, std::string& why) {
    return toScreenText(utf8, why);
}

// The text must already have been through importedScreenText(), because the split counts bytes as
// screen characters.
std::optional<std::array<std::string, 2>> wrapImportedText(std::string_view text) {
    return wrapQuestion(text);
}

} // namespace vantaborne
