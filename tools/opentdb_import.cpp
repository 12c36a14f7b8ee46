#include "opentdb_import.hpp"

#include "formats/text_encoding.hpp"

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

struct NamedEntity {
    std::string_view name;
    char32_t codePoint;
};

// The named references that trivia texts use: markup's own, punctuation and the Latin letters.
constexpr std::array<NamedEntity, 70> kNamedEntities = {{
    {"quot", U'"'},     {"amp", U'&'},     {"apos", U'\''},   {"lt", U'<'},      {"gt", U'>'},
    {"nbsp", 0xA0},     {"shy", 0xAD},     {"deg", 0xB0},     {"laquo", 0xAB},   {"raquo", 0xBB},
    {"iexcl", 0xA1},    {"iquest", 0xBF},  {"pound", 0xA3},   {"cent", 0xA2},    {"yen", 0xA5},
    {"sup2", 0xB2},     {"micro", 0xB5},   {"middot", 0xB7},  {"frac12", 0xBD},  {"frac14", 0xBC},
    {"plusmn", 0xB1},   {"divide", 0xF7},  {"times", 0xD7},   {"pi", 0x3C0},     {"lsquo", 0x2018},
    {"rsquo", 0x2019},  {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"ndash", 0x2013}, {"mdash", 0x2014},
    {"hellip", 0x2026}, {"eacute", 0xE9},  {"Eacute", 0xC9},  {"egrave", 0xE8},  {"ecirc", 0xEA},
    {"euml", 0xEB},     {"aacute", 0xE1},  {"agrave", 0xE0},  {"acirc", 0xE2},   {"auml", 0xE4},
    {"Auml", 0xC4},     {"aring", 0xE5},   {"Aring", 0xC5},   {"aelig", 0xE6},   {"AElig", 0xC6},
    {"ccedil", 0xE7},   {"Ccedil", 0xC7},  {"iacute", 0xED},  {"igrave", 0xEC},  {"icirc", 0xEE},
    {"iuml", 0xEF},     {"ntilde", 0xF1},  {"Ntilde", 0xD1},  {"oacute", 0xF3},  {"ograve", 0xF2},
    {"ocirc", 0xF4},    {"ouml", 0xF6},    {"Ouml", 0xD6},    {"oslash", 0xF8},  {"uacute", 0xFA},
    {"ugrave", 0xF9},   {"ucirc", 0xFB},   {"uuml", 0xFC},    {"Uuml", 0xDC},    {"szlig", 0xDF},
    {"yuml", 0xFF},     {"euro", 0x20AC},  {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122},
}};

std::optional<char32_t> referenceValue(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
            value == 0 || value > 0x10FFFF) {
            return std::nullopt;
        }
        return static_cast<char32_t>(value);
    }
    for (const NamedEntity& entity : kNamedEntities) {
        if (entity.name == name) {
            return entity.codePoint;
        }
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
        return "-";
    case 0x2026:
        return "...";
    case 0xA0:
    case 0x2009:
    case 0x202F:
        return " ";
    case 0xAD:
        return "";
    default:
        return std::nullopt;
    }
}

// The text in code page 437, typographic punctuation made plain; or the reason it cannot be.
std::optional<std::string> toScreenText(std::string_view utf8, std::string& why) {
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
        why = "holds a character the screen cannot show";
        return std::nullopt;
    }
    return bytes;
}

// A question too long for one line, split at the blank that gives two lines nearest in length.
std::optional<std::array<std::string, 2>> wrapQuestion(const std::string& text) {
    if (text.size() <= volume_limits::kLine) {
        return std::array<std::string, 2>{text, ""};
    }
    std::optional<std::array<std::string, 2>> best;
    std::size_t bestLonger = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') {
            continue;
        }
        const std::string first = text.substr(0, i);
        const std::string second = text.substr(i + 1);
        if (first.empty() || second.empty() || first.size() > volume_limits::kLine ||
            second.size() > volume_limits::kLine) {
            continue;
        }
        const std::size_t longer = std::max(first.size(), second.size());
        if (longer < bestLonger) {
            bestLonger = longer;
            best = std::array<std::string, 2>{first, second};
        }
    }
    return best;
}

std::string shortenCategory(std::string category) {
    for (char& c : category) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (category.size() <= volume_limits::kCategory) {
        return category;
    }
    const std::size_t blank = category.rfind(' ', volume_limits::kCategory);
    category.resize(blank == std::string::npos || blank == 0 ? volume_limits::kCategory : blank);
    return category;
}

enum class Encoding { html, base64, percent };

// Open Trivia DB encodes every text of an answer the same way, the record's type included.
Encoding encodingOf(const nlohmann::json& record) {
    const std::string type = record.value("type", "");
    if (type == "multiple" || type == "boolean") {
        const std::string question = record.value("question", "");
        const bool looksPercent =
            question.find(' ') == std::string::npos && question.find('%') != std::string::npos;
        return looksPercent ? Encoding::percent : Encoding::html;
    }
    return Encoding::base64;
}

bool decodeText(const nlohmann::json& value, Encoding encoding, std::string& out) {
    if (!value.is_string()) {
        return false;
    }
    const std::string text = value.get<std::string>();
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

// One record as a question, or the reason it is left out.
std::optional<Question> importRecord(const nlohmann::json& record, std::string& why) {
    if (!record.is_object()) {
        why = "is not an object";
        return std::nullopt;
    }
    const Encoding encoding = encodingOf(record);
    std::string type, category, question, correct;
    if (!decodeText(record.value("type", nlohmann::json()), encoding, type)) {
        why = "has no type";
        return std::nullopt;
    }
    if (type != "multiple") {
        why = "is not multiple choice (" + type + ")";
        return std::nullopt;
    }
    const nlohmann::json incorrect = record.value("incorrect_answers", nlohmann::json());
    if (!decodeText(record.value("category", nlohmann::json()), encoding, category) ||
        !decodeText(record.value("question", nlohmann::json()), encoding, question) ||
        !decodeText(record.value("correct_answer", nlohmann::json()), encoding, correct) ||
        !incorrect.is_array() || incorrect.size() != 3) {
        why = "lacks a category, a question or four answers";
        return std::nullopt;
    }
    std::array<std::string, 4> answers{correct};
    for (std::size_t a = 0; a < 3; ++a) {
        if (!decodeText(incorrect[a], encoding, answers[a + 1])) {
            why = "has an answer that is not a text";
            return std::nullopt;
        }
    }

    Question result;
    std::string reason;
    const auto categoryText = toScreenText(category, reason);
    const auto questionText = toScreenText(question, reason);
    if (!categoryText || !questionText) {
        why = "has a category or question that " + reason;
        return std::nullopt;
    }
    result.category = shortenCategory(*categoryText);
    const auto lines = wrapQuestion(*questionText);
    if (!lines) {
        why = "has a question too long for two lines of " + std::to_string(volume_limits::kLine);
        return std::nullopt;
    }
    result.questionLine1 = (*lines)[0];
    result.questionLine2 = (*lines)[1];
    for (std::size_t a = 0; a < answers.size(); ++a) {
        const auto answer = toScreenText(answers[a], reason);
        if (!answer) {
            why = "has an answer " + std::to_string(a + 1) + " that " + reason;
            return std::nullopt;
        }
        if (answer->empty() || answer->size() > volume_limits::kAnswer) {
            why = "has an answer " + std::to_string(a + 1) + " of " +
                  std::to_string(answer->size()) + " characters; 1 to " +
                  std::to_string(volume_limits::kAnswer) + " fit";
            return std::nullopt;
        }
        for (std::size_t b = 0; b < a; ++b) {
            if (result.answers[b] == *answer) {
                why = "has two answers the same";
                return std::nullopt;
            }
        }
        result.answers[a] = *answer;
    }
    if (result.category.empty() || result.questionLine1.empty()) {
        why = "has an empty category or question";
        return std::nullopt;
    }
    return result;
}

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

} // namespace

std::string decodeHtmlEntities(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            const std::size_t end = text.find(';', i + 1);
            if (end != std::string_view::npos && end - i <= 12) {
                if (const auto value = referenceValue(text.substr(i + 1, end - i - 1))) {
                    appendUtf8(out, *value);
                    i = end + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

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
        if (value < 0 || padding > 0) {
            return false;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            decoded += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return padding <= 2 && (text.size() % 4 == 0 || padding == 0);
}

bool decodePercent(std::string_view text, std::string& decoded) {
    decoded.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return false;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

ImportResult importOpenTriviaDb(std::span<const ImportSource> sources) {
    ImportResult result;
    for (const ImportSource& source : sources) {
        const nlohmann::json answer = nlohmann::json::parse(source.json, nullptr, false);
        if (answer.is_discarded() || !answer.is_object() || !answer.contains("results") ||
            !answer["results"].is_array()) {
            throw std::runtime_error(source.name +
                                     ": not an Open Trivia DB answer (no \"results\" array)");
        }
        const nlohmann::json& records = answer["results"];
        for (std::size_t i = 0; i < records.size(); ++i) {
            std::string why;
            if (auto question = importRecord(records[i], why)) {
                result.questions.push_back(std::move(*question));
            } else {
                result.skipped.push_back(source.name + ": record " + std::to_string(i + 1) + " " +
                                         why);
            }
        }
    }
    return result;
}

std::optional<std::string> importedScreenText(std::string_view utf8, std::string& why) {
    return toScreenText(utf8, why);
}

std::optional<std::array<std::string, 2>> wrapImportedText(std::string_view text) {
    return wrapQuestion(std::string(text));
}

} // namespace vantaborne
