#include "browser/words_for_page.hpp"

#include "formats/text_encoding.hpp"

#include <cstdio>

namespace vantaborne::browser {

const char* roleName(Role role) {
    switch (role) {
    case Role::heading:
        return "heading";
    case Role::text:
        return "text";
    case Role::picture:
        return "picture";
    case Role::entry:
        return "entry";
    case Role::command:
        return "command";
    case Role::category:
        return "category";
    case Role::question:
        return "question";
    case Role::answer:
        return "answer";
    case Role::status:
        return "status";
    case Role::bonus:
        return "bonus";
    case Role::outcome:
        return "outcome";
    case Role::remark:
        return "remark";
    case Role::prompt:
        return "prompt";
    case Role::columnHeader:
        return "columnHeader";
    case Role::cell:
        return "cell";
    case Role::field:
        return "field";
    }
    return "text";
}

const char* screenName(ScreenKind kind) {
    switch (kind) {
    case ScreenKind::none:
        return "none";
    case ScreenKind::title:
        return "title";
    case ScreenKind::menu:
        return "menu";
    case ScreenKind::instructions:
        return "instructions";
    case ScreenKind::game:
        return "game";
    case ScreenKind::highScores:
        return "highScores";
    case ScreenKind::error:
        return "error";
    }
    return "none";
}

namespace {

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
void appendString(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8) {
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

void appendField(std::string& out, const char* name) {
    out += '"';
    out += name;
    out += "\":";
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

} // namespace

std::string wordsForPage(const ScreenDescription& description) {
    std::string out = "{\"screen\":\"";
    out += screenName(description.screen());
    out += "\",";
    appendNumber(out, "generation", static_cast<long long>(description.generation()));
    out += "\"items\":[";
    bool first = true;
    for (const DescribedItem& item : description.items()) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += '{';
        appendField(out, "id");
        appendWords(out, item.id);
        out += ",\"role\":\"";
        out += roleName(item.role);
        out += "\",";
        appendField(out, "text");
        appendWords(out, item.text);
        out += ',';
        appendField(out, "value");
        appendWords(out, item.value);
        out += ',';
        appendNumber(out, "row", item.area.row);
        appendNumber(out, "column", item.area.column);
        appendNumber(out, "rows", item.area.rows);
        appendNumber(out, "columns", item.area.columns);
        appendField(out, "key");
        if (item.key && !item.key->isExtended()) {
            const char code = static_cast<char>(item.key->code);
            appendWords(out, std::string_view(&code, 1));
        } else {
            out += "\"\"";
        }
        out += ',';
        appendFlag(out, "anyKey", item.anyKey);
        appendFlag(out, "selected", item.selected);
        appendNumber(out, "tableRow", item.tableRow);
        appendNumber(out, "tableColumn", item.tableColumn);
        appendField(out, "revision");
        out += std::to_string(item.revision);
        out += '}';
    }
    out += "]}";
    return out;
}

} // namespace vantaborne::browser
