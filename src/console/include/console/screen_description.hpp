#pragma once
// What the screen says, beside the cells that show it, in the form a back end renders for a
// player who does not read the cells: words for a screen reader (the terminal's reading mode,
// the page's words), tap targets on a touch screen. The screens decide everything in it: each
// item's words as spoken, its form, when it is told, the keys it stands for, the screen's name,
// whether a tap anywhere is a key, and what the player may ask to hear again. The console hands
// it to the platform with the cells; a back end renders it and decides nothing.
//
// What the items are to the game (a question, the bonus, a menu entry) is the screens'
// vocabulary (words/screen_words.hpp); here is only what a platform must carry.

#include "console/screen_buffer.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {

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

// How a back end presents an item.
enum class Form : std::uint8_t {
    text,         // a line of words
    heading,      // a heading: the screen's own when it comes first, else a part's (a question)
    choice,       // one of the list `group`, standing for its key; `selected` the highlighted one
    numbered,     // one of the numbered list `group`, numbered by its key and standing for it
    prompt,       // what the screen waits for; stands for any key when `anyKey`
    columnHeader, // the heading of column `tableColumn` of the table `group`
    cell,         // the cell at `tableRow`, `tableColumn` of the table `group`
    field,        // a text field: `spoken` its label, `value` what has been typed
};

// When an item's words are told: spoken by a screen reader as they come (the page's live
// region, the reading mode's new lines).
enum class Told : std::uint8_t {
    onArrival, // when the item comes; its changes are not news
    onChange,  // when it comes and whenever it changes
    atSteps,   // when it comes, and when its value changes to one of its `steps`
    onRequest, // never by itself: it stands among the screen's words to be read when wanted
};

// One thing the screen says.
struct DescribedItem {
    // Names the item within its screen ("answer 2", "score"): an item set again under the
    // same name replaces the one before.
    std::string id;
    // What the item is to the game, by the screens' name for it ("answer", "bonus"); carried
    // for the page's hooks and the tests. No back end decides anything by it.
    std::string role;
    Form form = Form::text;
    // The words as the cells show them, code page 437, without the frame's glyphs and the
    // blanks around them; `value`, a figure's number or a field's typed text, beside them.
    std::string text;
    std::string value;
    // The words as told (code page 437): "Category: MUSIC" where the cells show "MUSIC",
    // "Score: 100" for a figure.
    std::string spoken;
    Area area;
    // Cells beyond `area` where a tap still stands for the item's key, unless another item
    // stands there: an answer's whole line.
    std::optional<Area> reach;
    // The key the item stands for: a menu entry's letter, an answer's digit, "q" for "(Q)uit".
    std::optional<Key> key;
    // Any key does what the item says ("Press Any Key...", a picture that waits for a key).
    bool anyKey = false;
    // The highlighted one of a list's choices.
    bool selected = false;
    // A field that takes what is typed (a phone's keyboard opens for it).
    bool open = false;
    // The list or table the item is part of, by the name it is known by ("Answers").
    std::string group;
    // A table cell's row and column, a column header's column, from 1; 0 outside a table.
    int tableRow = 0;
    int tableColumn = 0;
    // When the item is told, and for Told::atSteps the values whose coming is told.
    Told told = Told::onChange;
    std::vector<std::string> steps;

    // Set by the description: a number that grows whenever this item is placed or changed,
    // and the revision at which it last became news by its rule (0: never).
    std::uint64_t revision = 0;
    std::uint64_t news = 0;

    // The words as the cells show them: the text, then the value after a blank when there is
    // one.
    std::string shown() const;
    // What the screen waits for: a prompt, a field, an item that any key answers. Told after
    // the rest of what is new.
    bool waits() const;
    // Everything but the revisions.
    bool sameContent(const DescribedItem& other) const;
};

// What the player may ask to hear again while it stands, and the key that asks.
struct Request {
    // A letter asks in either case, as the game's letters do.
    Key key;
    // The items told, by id, in this order.
    std::vector<std::string> ids;

    bool asks(Key pressed) const;
    friend bool operator==(const Request&, const Request&) = default;
};

// What a back end does with the words told only on request (Told::onRequest).
enum class Quiet {
    stand, // it has a place where words stand untold (the page's words): they wait there
    told,  // what it tells is its only place for words (the reading mode's lines): they are
           // told as they come and change
};

class ScreenDescription {
public:
    // A new screen: `screen` the screens' name for it, for the page's hooks ("menu"), `name`
    // what it is called ("Main menu"). Every item, the request and the tap anywhere go.
    void begin(std::string_view screen, std::string_view name);
    // Forgets every item and the request (the cells were cleared); the screen stays.
    void clear();

    // Places `item`, replacing the item of the same id. Its revision is renewed only when it
    // differs from the one it replaces, so a redrawing that changes nothing is not news; it is
    // news as its rule says (a new id is an arrival, a differing one a change).
    void set(DescribedItem item);
    // Forgets the item named `id`, if there is one.
    void remove(std::string_view id);
    // Forgets every item whose area lies wholly within `area` (the cells were blanked).
    void removeWithin(const Area& area);
    // Forgets every item whose area shares a cell with `area` (something was drawn over it).
    void removeOverlapping(const Area& area);

    // Whether a tap anywhere on the screen is a key, as any key is: the screen waits for any
    // key as a whole.
    void setTapAnywhere(bool anywhere);
    // What the player may ask to hear again from now on; none: nothing.
    void setRequest(std::optional<Request> request);

    const std::string& screen() const { return screen_; }
    const std::string& name() const { return name_; }
    bool tapAnywhere() const { return tapAnywhere_; }
    const std::optional<Request>& request() const { return request_; }
    // The items in reading order: by row, then column.
    std::span<const DescribedItem> items() const { return items_; }
    const DescribedItem* find(std::string_view id) const;
    // The request's items that stand, in its order; none without a request.
    std::vector<const DescribedItem*> requested() const;

    // What has become news since revision `since` (a back end's lastRevision() when it last
    // told), in the order it is told: in reading order, what the screen waits for after the
    // rest. With Quiet::told, the items told only on request that were placed or changed
    // since come with it.
    std::vector<const DescribedItem*> newsSince(std::uint64_t since, Quiet quiet) const;

    // One more each time the screen begins or is cleared.
    std::uint64_t generation() const { return generation_; }
    // Grows with every other change of what the description says: an item placed, changed or
    // removed, the request, the tap anywhere.
    std::uint64_t lastRevision() const { return revisions_; }

private:
    std::string screen_;
    std::string name_;
    bool tapAnywhere_ = false;
    std::optional<Request> request_;
    std::vector<DescribedItem> items_;
    std::uint64_t generation_ = 0;
    std::uint64_t revisions_ = 0;
};

} // namespace vantaborne
