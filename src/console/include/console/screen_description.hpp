#pragma once
// What the screen says, beside the cells that show it: the screen's words as items, each with
// its role (a heading, a menu entry, an answer, an outcome, a prompt, a table cell, a text
// field...), the rectangle of cells it occupies and, where the item stands for a key, that key.
// The screens fill it as they draw; the console hands it to the platform with the cells, and a
// back end renders it for a player who does not read the cells: words for a screen reader, tap
// targets on a touch screen.

#include "console/screen_buffer.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {

// Which screen the words belong to.
enum class ScreenKind { none, title, menu, instructions, game, highScores, error };

// What an item is to the player.
enum class Role {
    heading,      // the screen's title
    text,         // a line of words: help, a rating, a message
    picture,      // a line of words found in a picture
    entry,        // a menu entry; `selected` marks the highlighted one
    command,      // a word that stands for a key outside a menu, as "(Q)uit"
    category,     // the category of the question asked
    question,     // the question, both its lines
    answer,       // one of the numbered answers; its key is its number
    status,       // a labelled figure: `text` the label, `value` the figure
    bonus,        // the bonus the countdown lowers: `text` the label, `value` the figure
    outcome,      // what an answer led to: "CORRECT", a miss, "FREE MISS", a congratulation
    remark,       // the remark shown after a correct answer
    prompt,       // what the screen waits for: "Enter Answer (1-4)?", "Press Any Key..."
    columnHeader, // the heading of a table's column `tableColumn`
    cell,         // a table's cell at `tableRow`, `tableColumn`
    field,        // a text field: `text` its label, `value` what has been typed
};

// A rectangle of cells: `rows` rows from `row`, `columns` columns from `column` (both from 1).
struct Area {
    int row = 1;
    int column = 1;
    int rows = 1;
    int columns = 1;

    int lastRow() const { return row + rows - 1; }
    int lastColumn() const { return column + columns - 1; }
    bool contains(int r, int c) const {
        return r >= row && r <= lastRow() && c >= column && c <= lastColumn();
    }
    bool within(const Area& outer) const {
        return row >= outer.row && lastRow() <= outer.lastRow() && column >= outer.column &&
               lastColumn() <= outer.lastColumn();
    }
    bool overlaps(const Area& other) const {
        return row <= other.lastRow() && other.row <= lastRow() && column <= other.lastColumn() &&
               other.column <= lastColumn();
    }
    friend bool operator==(const Area&, const Area&) = default;
};

// One thing the screen says.
struct DescribedItem {
    // Names the item within its screen ("answer 2", "score"): an item set again under the
    // same name replaces the one before.
    std::string id;
    Role role = Role::text;
    // The words, code page 437 bytes as the cells show them, without the frame's glyphs and
    // without the blanks around them.
    std::string text;
    // A status's or the bonus's figure; a field's typed text.
    std::string value;
    Area area;
    // The key the item stands for: a menu entry's letter, an answer's digit, "q" for "(Q)uit".
    std::optional<Key> key;
    // Any key does what the item says ("Press Any Key...", a picture that waits for a key).
    bool anyKey = false;
    // The highlighted menu entry.
    bool selected = false;
    // A table cell's row and column, a column header's column, from 1; 0 outside a table.
    int tableRow = 0;
    int tableColumn = 0;
    // Set by the description: a number that grows whenever this item is placed or changed.
    std::uint64_t revision = 0;

    // The words as spoken: the text, then the value after a blank when there is one.
    std::string spoken() const;
    // Everything but the revision.
    bool sameContent(const DescribedItem& other) const;
};

class ScreenDescription {
public:
    // A new screen of `kind`: every item is forgotten.
    void begin(ScreenKind kind);
    // Forgets every item (the cells were cleared); the screen's kind stays.
    void clear();

    // Places `item`, replacing the item of the same id. The item's revision is renewed only
    // when it differs from the one it replaces, so a redrawing that changes nothing is not news.
    void set(DescribedItem item);
    // Forgets the item named `id`, if there is one.
    void remove(std::string_view id);
    // Forgets every item whose area lies wholly within `area` (the cells were blanked).
    void removeWithin(const Area& area);
    // Forgets every item whose area shares a cell with `area` (something was drawn over it).
    void removeOverlapping(const Area& area);

    ScreenKind screen() const { return screen_; }
    // The items in reading order: by row, then column.
    std::span<const DescribedItem> items() const { return items_; }
    const DescribedItem* find(std::string_view id) const;
    // The items of `role`, in reading order.
    std::vector<const DescribedItem*> withRole(Role role) const;
    // One more each time the screen begins or is cleared.
    std::uint64_t generation() const { return generation_; }
    // The highest revision of any item placed since the start: grows with every change.
    std::uint64_t lastRevision() const { return revisions_; }

private:
    ScreenKind screen_ = ScreenKind::none;
    std::vector<DescribedItem> items_;
    std::uint64_t generation_ = 0;
    std::uint64_t revisions_ = 0;
};

// What the cells of `row` from column `first` to `last` (both from 1) say, as code page 437
// bytes: glyphs that draw lines, blocks, shades, arrows and the like count as blanks, and the
// blanks at both ends are dropped. Describes a picture or a screen of plain text lines.
std::string wordsOfCells(const ScreenBuffer& screen, int row, int first = 1, int last = kColumns);

} // namespace vantaborne
