/*
 * Turns successive descriptions of a screen into lines of text that only ever move forward,
 * telling what is new or changed since the last update. ReadingLines remembers in `told_` the
 * revision it last handled of an item, and starts afresh when the description's generation
 * changes. Ordinary lines come first, then prompts, and an input field last, so that typing can be
 * echoed right behind it. ReadingTerminal writes the resulting bytes out.
 */
#include "terminal/reading_lines.hpp"

#include "formats/text_encoding.hpp"
#include "terminal/terminal_setup.hpp"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace vantaborne {

namespace {

// What waits for the player: told after everything else that is new.
bool isPrompt(const DescribedItem& item) {
    return item.role == Role::prompt || item.role == Role::command || item.anyKey;
}

// Reads leading digits only: "25 left" gives 25, while a value that does not begin with a number,
// even one with a space in front, gives 0.
int figureOf(std::string_view value) {
    int figure = 0;
    std::from_chars(value.data(), value.data() + value.size(), figure);
    return figure;
}

// The bonus's last steps, told as they come; the others are read off only when it first shows.
constexpr int kLastBonusSteps = 30;

// What the line says for a new (`isNew`) or changed item; nothing when it is not worth telling.
std::optional<std::string> lineFor(const DescribedItem& item, bool isNew) {
    switch (item.role) {
    case Role::entry:
        // When the highlight moves, the entry that gains it is told again and the one that loses
        // it stays silent.
        if (item.selected) {
            return "> " + item.text;
        }
        return isNew ? std::optional<std::string>("  " + item.text) : std::nullopt;
    case Role::answer:
        return std::string(1, static_cast<char>(item.key ? item.key->code : '?')) + ". " +
               item.text;
    case Role::bonus: {
        const int bonus = figureOf(item.value);
        // A change from 45 to 44 is silent, one from 31 to 30 is told, and a change to 0 is silent
        // again.
        if (isNew || (bonus > 0 && bonus <= kLastBonusSteps)) {
            return item.spoken();
        }
        return std::nullopt;
    }
    case Role::category:
        return "Category: " + item.text;
    case Role::cell:
        if (item.tableColumn == 1) {
            return std::to_string(item.tableRow) + ". " + item.text;
        }
        return item.spoken();
    default:
        return item.spoken();
    }
}

struct Piece {
    int row;
    std::string text;
};

// Pieces of one screen row joined on one line.
std::vector<std::string> joinRows(const std::vector<Piece>& pieces) {
    std::vector<std::string> lines;
    int lastRow = -1;
    for (const Piece& piece : pieces) {
        // Only neighbouring pieces are joined: rows 5, 5, 6 give two lines, but 5, 6, 5 give
        // three.
        if (piece.row == lastRow && !lines.empty()) {
            lines.back() += "  " + piece.text;
        } else {
            lines.push_back(piece.text);
        }
        lastRow = piece.row;
    }
    return lines;
}

} // namespace

void ReadingLines::newLine(std::string& out) {
    // Line ends go before a line, not after it, so the cursor stays behind the last text. The
    // carriage return is needed because raw mode turns output translation off.
    if (started_) {
        out += "\r\n";
    }
    if (!screenTold_ && started_) {
        out += "\r\n"; // a blank line before a new screen
    }
    started_ = true;
    screenTold_ = true;
    // The cursor has left the field's line, so later typing can no longer be echoed there.
    openField_.clear();
}

std::string ReadingLines::update(const ScreenDescription& description) {
    // With `told_` empty all items count as new, and the blank line waits until there is something
    // to tell.
    if (description.generation() != generation_) {
        generation_ = description.generation();
        told_.clear();
        screenTold_ = false;
    }
    std::vector<Piece> lines;
    std::vector<Piece> prompts;
    const DescribedItem* newField = nullptr;
    const DescribedItem* typedField = nullptr;
    for (const DescribedItem& item : description.items()) {
        const auto known = told_.find(item.id);
        const bool isNew = known == told_.end();
        if (!isNew && known->second.revision == item.revision) {
            continue;
        }
        if (item.role == Role::field) {
            (isNew ? newField : typedField) = &item;
            continue;
        }
        // Recorded even when lineFor() returns nothing, so a silent change is not looked at again.
        // `isNew` had to be taken before, since this adds the item.
        told_[item.id].revision = item.revision;
        if (const std::optional<std::string> text = lineFor(item, isNew)) {
            (isPrompt(item) ? prompts : lines).push_back(Piece{item.area.row, *text});
        }
    }

    std::string out;
    for (const std::vector<Piece>* pieces : {&lines, &prompts}) {
        for (const std::string& line : joinRows(*pieces)) {
            newLine(out);
            out += cp437::toUtf8(line);
        }
    }
    // Any line told above has cleared `openField_`, so this branch runs only while the cursor
    // still stands right after the field's value.
    if (typedField && typedField->id == openField_) {
        // Echoed where the cursor stands: what was taken back, then what was added.
        Told& told = told_[typedField->id];
        const std::string& was = told.value;
        const std::string& now = typedField->value;
        std::size_t same = 0;
        // From "CAT" to "CAR" two characters stay, one "\b \b" wipes the T and "R" follows. Code
        // page 437 has one byte per character, so bytes count as columns.
        while (same < was.size() && same < now.size() && was[same] == now[same]) {
            ++same;
        }
        for (std::size_t i = same; i < was.size(); ++i) {
            out += "\b \b";
        }
        out += cp437::toUtf8(std::string_view(now).substr(same));
        told.value = now;
        told.revision = typedField->revision;
    } else if (typedField) {
        newField = typedField; // something came between: the field is told again whole
    }
    if (newField) {
        newLine(out);
        out += cp437::toUtf8(newField->text + " " + newField->value);
        // Set after newLine(), which clears it.
        openField_ = newField->id;
        told_[newField->id] = Told{newField->revision, newField->value};
    }
    return out;
}

ReadingTerminal::ReadingTerminal(Platform& terminal, int outFd)
    : terminal_(terminal), outFd_(outFd) {}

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
    const std::string_view v(value);
    // Any other value turns the mode on; the comparison is exact, letter case included.
    return !(v.empty() || v == "0" || v == "no" || v == "false" || v == "off");
}

} // namespace vantaborne
