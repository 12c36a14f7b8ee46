/*
 * Turns screen descriptions into plain lines of text that only ever grow downward, for a terminal
 * that is read line by line rather than painted. ReadingLines builds the bytes and remembers what
 * was told; ReadingTerminal passes keys and descriptions through it and writes whatever comes
 * back. An update tells the news first and the input field last, so the cursor rests after the
 * field's value and later typing can be echoed there. The words of a pending request are stored by
 * update and told only once a key that asks for them arrives.
 */
#include "terminal/reading_lines.hpp"

#include "formats/text_encoding.hpp"
#include "terminal/terminal_setup.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace vantaborne {

namespace {

// The line's words for `item`: a list's choice marked as highlighted or not, a numbered
// choice and a table's first cell after their number.
std::string lineFor(const DescribedItem& item) {
    switch (item.form) {
    case Form::choice:
        return (item.selected ? "> " : "  ") + item.spoken;
    case Form::numbered:
        return std::string(1, static_cast<char>(item.key ? item.key->code : '?')) + ". " +
               item.spoken;
    case Form::cell:
        // Only the first column carries the row number, so a table row joined by joinRows is
        // numbered once.
        if (item.tableColumn == 1) {
            return std::to_string(item.tableRow) + ". " + item.spoken;
        }
        return item.spoken;
    default:
        return item.spoken;
    }
}

struct Piece {
    int row;
    bool waits;
    std::string text;
};

// Pieces of one screen row joined on one line; what the screen waits for keeps to its own.
std::vector<std::string> joinRows(const std::vector<Piece>& pieces) {
    std::vector<std::string> lines;
    const Piece* last = nullptr;
    for (const Piece& piece : pieces) {
        // Only neighbouring pieces are compared, so the order of the news decides what joins: rows
        // 5, 5, 6 give two lines, rows 5, 6, 5 give three.
        if (last != nullptr && piece.row == last->row && piece.waits == last->waits) {
            lines.back() += "  " + piece.text;
        } else {
            lines.push_back(piece.text);
        }
        last = &piece;
    }
    return lines;
}

} // namespace

// The break goes before a line, not after it, which leaves the cursor at the end of the last text,
// where an echo continues. Clearing openField_ records that the cursor no longer stands in a
// field; update sets it again after telling one.
void ReadingLines::newLine(std::string& out) {
    if (started_) {
        out += "\r\n";
    }
    if (!screenTold_ && started_) {
        out += "\r\n"; // a blank line before a new screen
    }
    started_ = true;
    screenTold_ = true;
    openField_.clear();
}

std::string ReadingLines::update(const ScreenDescription& description) {
    if (description.generation() != generation_) {
        generation_ = description.generation();
        screenTold_ = false;
        openField_.clear();
        field_.clear();
    }
    // Kept for asked, which gets a key but no description.
    request_ = description.request();
    requested_.clear();
    for (const DescribedItem* item : description.requested()) {
        requested_ += (requested_.empty() ? "" : "  ") + item->spoken;
    }

    std::vector<Piece> pieces;
    const DescribedItem* newField = nullptr;
    for (const DescribedItem* item : description.newsSince(told_, Quiet::told)) {
        if (item->form == Form::field) {
            newField = item;
        } else {
            pieces.push_back(Piece{item->area.row, item->waits(), lineFor(*item)});
        }
    }
    // What is typed into the field being echoed is shown as typed, news or not.
    const DescribedItem* typedField = nullptr;
    if (newField == nullptr && !field_.empty()) {
        const DescribedItem* field = description.find(field_);
        if (field != nullptr && field->form == Form::field && field->value != echoed_) {
            typedField = field;
        }
    }
    told_ = description.lastRevision();

    std::string out;
    for (const std::string& line : joinRows(pieces)) {
        newLine(out);
        out += cp437::toUtf8(line);
    }
    if (typedField != nullptr && typedField->id == openField_) {
        // Echoed where the cursor stands: what was taken back, then what was added.
        const std::string& now = typedField->value;
        // With "125" echoed and "13" now, one character is shared, two are rubbed out and "3" is
        // added. The comparison runs on code page 437 bytes, one per column, so each "\b \b"
        // removes exactly one character; UTF-8 bytes would not match columns.
        std::size_t same = 0;
        while (same < echoed_.size() && same < now.size() && echoed_[same] == now[same]) {
            ++same;
        }
        for (std::size_t i = same; i < echoed_.size(); ++i) {
            out += "\b \b";
        }
        out += cp437::toUtf8(std::string_view(now).substr(same));
        echoed_ = now;
    } else if (typedField != nullptr) {
        newField = typedField; // something came between: the field is told again whole
    }
    if (newField != nullptr) {
        newLine(out);
        out += cp437::toUtf8(newField->spoken + " " + newField->value);
        openField_ = newField->id;
        field_ = newField->id;
        echoed_ = newField->value;
    }
    return out;
}

// Going through newLine closes the open field, so the next change to its value tells the field
// again whole.
std::string ReadingLines::asked(Key key) {
    if (!request_ || !request_->asks(key) || requested_.empty()) {
        return {};
    }
    std::string out;
    newLine(out);
    out += cp437::toUtf8(requested_);
    return out;
}

ReadingTerminal::ReadingTerminal(Platform& terminal, int outFd)
    : terminal_(terminal), outFd_(outFd) {}

std::optional<Key> ReadingTerminal::pollKey() {
    const std::optional<Key> key = terminal_.pollKey();
    if (key) {
        // Written before the key is returned, so the request's words precede anything the caller
        // prints in response.
        const std::string bytes = lines_.asked(*key);
        if (!bytes.empty()) {
            writeAll(outFd_, bytes);
        }
    }
    return key;
}

void ReadingTerminal::describe(const ScreenDescription& description) {
    const std::string bytes = lines_.update(description);
    if (!bytes.empty()) {
        writeAll(outFd_, bytes);
    }
}

bool readingModeFromEnvironment(const char* value) {
    if (value == nullptr) {
        return false;
    }
    // The comparison is exact and case-sensitive: "off" gives false, while "1" or "OFF" gives
    // true.
    const std::string_view v(value);
    return !(v.empty() || v == "0" || v == "no" || v == "false" || v == "off");
}

} // namespace vantaborne
