/*
 * Keeps the described items sorted by screen position and unique by id, and turns rows of cells
 * into plain words. Setting an item with new content takes the next revision, while repeating its
 * present content leaves list and counter alone, so a reader can find news by comparing revisions.
 * Pointers and spans handed out refer into the list itself, so they must not be used after it
 * changes.
 */
#include "console/screen_description.hpp"

#include <algorithm>
#include <tuple>

namespace vantaborne {

std::string DescribedItem::spoken() const {
    if (value.empty()) {
        return text;
    }
    if (text.empty()) {
        return value;
    }
    return text + " " + value;
}

// The revision is left out because set() compares an item that has not been given one yet with a
// stored item that has.
bool DescribedItem::sameContent(const DescribedItem& other) const {
    return std::tie(id, role, text, value, area, key, anyKey, selected, tableRow, tableColumn) ==
           std::tie(other.id, other.role, other.text, other.value, other.area, other.key,
                    other.anyKey, other.selected, other.tableRow, other.tableColumn);
}

void ScreenDescription::begin(ScreenKind kind) {
    screen_ = kind;
    clear();
}

void ScreenDescription::clear() {
    items_.clear();
    // The revision counter is not reset here, so an item placed again after clearing gets a number
    // not used before.
    ++generation_;
}

void ScreenDescription::set(DescribedItem item) {
    const auto same = std::find_if(items_.begin(), items_.end(),
                                   [&](const DescribedItem& i) { return i.id == item.id; });
    if (same != items_.end()) {
        if (same->sameContent(item)) {
            return;
        }
        // Erased rather than overwritten, since a changed area may move the item to another place
        // in the order.
        items_.erase(same);
    }
    item.revision = ++revisions_;
    // Reading order: by row, then column; an item at the same cell as another goes after it.
    const auto place = std::upper_bound(
        items_.begin(), items_.end(), item, [](const DescribedItem& a, const DescribedItem& b) {
            return std::tie(a.area.row, a.area.column) < std::tie(b.area.row, b.area.column);
        });
    items_.insert(place, std::move(item));
}

void ScreenDescription::remove(std::string_view id) {
    std::erase_if(items_, [&](const DescribedItem& i) { return i.id == id; });
}

void ScreenDescription::removeWithin(const Area& area) {
    // An item that sticks out by one cell stays: one in columns 5 to 12 survives the blanking of
    // columns 1 to 10, though removeOverlapping() would drop it.
    std::erase_if(items_, [&](const DescribedItem& i) { return i.area.within(area); });
}

void ScreenDescription::removeOverlapping(const Area& area) {
    std::erase_if(items_, [&](const DescribedItem& i) { return i.area.overlaps(area); });
}

const DescribedItem* ScreenDescription::find(std::string_view id) const {
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [&](const DescribedItem& i) { return i.id == id; });
    return it == items_.end() ? nullptr : &*it;
}

std::vector<const DescribedItem*> ScreenDescription::withRole(Role role) const {
    std::vector<const DescribedItem*> found;
    for (const DescribedItem& item : items_) {
        if (item.role == role) {
            found.push_back(&item);
        }
    }
    return found;
}

namespace {

// Glyphs that draw rather than spell: the control-code pictures (smileys, arrows, the arrow
// bar's triangle), the house, the shades, lines and blocks, the dots, the small square.
bool drawsRatherThanSpells(std::uint8_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0xB0 && c <= 0xDF) || c == 0xF9 || c == 0xFA ||
           c == 0xFE || c == 0xFF;
}

} // namespace

std::string wordsOfCells(const ScreenBuffer& screen, int row, int first, int last) {
    // Only the columns are clamped; `row` must be from 1 to kRows, as at() does not check it.
    first = std::max(first, 1);
    last = std::min(last, kColumns);
    std::string words;
    for (int column = first; column <= last; ++column) {
        const std::uint8_t c = screen.at(row, column).character;
        words += drawsRatherThanSpells(c) ? ' ' : static_cast<char>(c);
    }
    const std::size_t start = words.find_first_not_of(' ');
    if (start == std::string::npos) {
        return {};
    }
    // A non-blank exists here, so the second search succeeds too: " AB " has start 1 and last 2,
    // giving length 2.
    return words.substr(start, words.find_last_not_of(' ') - start + 1);
}

} // namespace vantaborne
