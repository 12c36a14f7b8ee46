/*
 * Turns a screen's description into the single JSON string that the page's script receives.
 * wordsForPage builds it front to back by appending to one string, writing all the items whatever
 * their revision, while pageAnnouncement picks out only those newer than the revision the caller
 * passes in. Text stays in code page 437 while it is put together, and becomes UTF-8 only as it is
 * written out, just before escaping. The functions keep no state, so the caller must remember the
 * last revision it told and update it after the call, not before.
 */
#include "browser/words_for_page.hpp"

#include "formats/text_encoding.hpp"

#include <cctype>
#include <cstdio>

namespace vantaborne::browser {

const char* formName(Form form) {
    switch (form) {
    case Form::text:
        return "text";
    case Form::heading:
        return "heading";
    case Form::choice:
        return "choice";
    case Form::numbered:
        return "numbered";
    case Form::prompt:
        return "prompt";
    case Form::columnHeader:
        return "columnHeader";
    case Form::cell:
        return "cell";
    case Form::field:
        return "field";
    }
    // Reached only by a value outside the cases above. The switch has no default, which lets a
    // compiler warn when a new form has no name here.
    return "text";
}

namespace {

// An item's words as one part of an announcement.
std::string partOf(const DescribedItem& item) {
    std::string part;
    switch (item.form) {
    case Form::numbered:
        if (item.key && !item.key->isExtended()) {
            // An extended key carries a scan code, not a character, so such an item is read
            // without a number. With key '1' and the words "Paris", the part ends up as "1.
            // Paris."
            part = std::string(1, static_cast<char>(item.key->code)) + ". ";
        }
        part += item.spoken;
        break;
    case Form::choice:
        part = item.selected ? item.spoken + ", highlighted" : item.spoken;
        break;
    case Form::field:
        part = item.value.empty() ? item.spoken : item.spoken + " " + item.value;
        break;
    default:
        part = item.spoken;
        break;
    }
    // A full stop lets speech pause between the parts.
    if (!part.empty() && std::string_view(".?!:").find(part.back()) == std::string_view::npos) {
        // The test sees the finished part, suffix included: a selected choice "Go!" becomes "Go!,
        // highlighted." while an unselected one stays "Go!".
        part += '.';
    }
    return part;
}

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
void appendString(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters; the cast lets them through unescaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            constexpr std::string_view kHex = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Code page 437 bytes as JSON text.
void appendWords(std::string& out, std::string_view codes) {
    appendString(out, cp437::toUtf8(codes));
}

// The name is written unescaped, so it must be a plain literal without quotes or backslashes.
void appendField(std::string& out, const char* name) {
    out += '"';
    out += name;
    out += "\":";
}

void appendWordsField(std::string& out, const char* name, std::string_view codes) {
    appendField(out, name);
    appendWords(out, codes);
    // The comma assumes that another field follows; JSON allows none before a closing brace.
    out += ',';
}

void appendNumber(std::string& out, const char* name, long long value) {
    appendField(out, name);
    out += std::to_string(value);
    out += ',';
}

void appendFlag(std::string& out, const char* name, bool value) {
    appendField(out, name);
    out += value ? "true" : "false";
    out += ',';
}

void appendItem(std::string& out, const DescribedItem& item) {
    out += '{';
    appendWordsField(out, "id", item.id);
    appendWordsField(out, "role", item.role);
    // The form names are plain ASCII, which code page 437 shares, so the conversion leaves them
    // unchanged.
    appendWordsField(out, "form", formName(item.form));
    appendWordsField(out, "text", item.text);
    appendWordsField(out, "value", item.value);
    appendWordsField(out, "spoken", item.spoken);
    appendWordsField(out, "group", item.group);
    appendNumber(out, "row", item.area.row);
    appendNumber(out, "column", item.area.column);
    appendNumber(out, "rows", item.area.rows);
    appendNumber(out, "columns", item.area.columns);
    std::string key;
    if (item.key && !item.key->isExtended()) {
        // One code page 437 byte, which can grow when converted: 0x82 is sent as the two UTF-8
        // bytes of "é".
        key = std::string(1, static_cast<char>(item.key->code));
    }
    appendWordsField(out, "key", key);
    appendFlag(out, "anyKey", item.anyKey);
    appendFlag(out, "selected", item.selected);
    appendFlag(out, "open", item.open);
    appendNumber(out, "tableRow", item.tableRow);
    appendNumber(out, "tableColumn", item.tableColumn);
    // Written without appendNumber because the last field must leave no comma behind it.
    appendField(out, "revision");
    out += std::to_string(item.revision);
    out += '}';
}

// The characters that ask for what `request` tells: a letter in either case.
std::string askingCharacters(const Request& request) {
    std::string keys;
    if (request.key.isExtended()) {
        return keys;
    }
    const auto code = request.key.code;
    // For 'b' this tries 'b' then 'B', giving "bB" if the request accepts both. A digit has no
    // case and comes up twice, so the search in `keys` drops the second.
    for (const int c : {std::tolower(code), std::toupper(code)}) {
        const auto character = static_cast<char>(c);
        if (request.asks(Key::character(static_cast<std::uint8_t>(c))) &&
            keys.find(character) == std::string::npos) {
            keys += character;
        }
    }
    return keys;
}

} // namespace

std::string pageAnnouncement(const ScreenDescription& description, std::uint64_t toldUpTo) {
    std::string said;
    for (const DescribedItem* item : description.newsSince(toldUpTo, Quiet::stand)) {
        const std::string part = partOf(*item);
        // Skipping empty parts keeps doubled blanks out of the announcement.
        if (!part.empty()) {
            said += (said.empty() ? "" : " ") + part;
        }
    }
    return said;
}

// Joins the spoken words as they stand, without the numbers, highlight notes or full stops that
// partOf adds.
std::string requestedWords(const ScreenDescription& description) {
    std::string words;
    for (const DescribedItem* item : description.requested()) {
        words += (words.empty() ? "" : " ") + item->spoken;
    }
    return words;
}

std::string wordsForPage(const ScreenDescription& description, std::uint64_t toldUpTo) {
    std::string out = "{";
    appendWordsField(out, "screen", description.screen());
    appendWordsField(out, "name", description.name());
    appendNumber(out, "generation", static_cast<long long>(description.generation()));
    out += "\"items\":[";
    // Separates the items with a comma before each but the first, so an empty list still gives a
    // valid [].
    bool first = true;
    for (const DescribedItem& item : description.items()) {
        if (!first) {
            out += ',';
        }
        first = false;
        appendItem(out, item);
    }
    out += "],";
    appendWordsField(out, "announcement", pageAnnouncement(description, toldUpTo));
    appendField(out, "request");
    if (const std::optional<Request>& request = description.request()) {
        out += '{';
        appendWordsField(out, "keys", askingCharacters(*request));
        appendField(out, "words");
        appendWords(out, requestedWords(description));
        out += '}';
    } else {
        out += "null";
    }
    out += '}';
    return out;
}

} // namespace vantaborne::browser
