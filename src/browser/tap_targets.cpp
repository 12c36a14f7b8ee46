#include "browser/tap_targets.hpp"

namespace vantaborne::browser {

void TapTargets::update(const ScreenDescription& description) {
    targets_.clear();
    field_.reset();
    bool anyKeyItem = false;
    for (const DescribedItem& item : description.items()) {
        if (item.key) {
            targets_.push_back({item.area, item.key, false});
        }
        if (item.key && item.role == Role::answer) {
            // An answer is its whole line, however short its words: a finger that lands past
            // the end of "4. Six" still means answer 4, unless something else is there.
            targets_.push_back({Area{item.area.row, 1, item.area.rows, kColumns}, item.key, true});
        } else if (item.anyKey) {
            targets_.push_back({item.area, std::nullopt, false});
            anyKeyItem = true;
        }
        if (item.role == Role::field) {
            field_ = item.area;
        }
    }
    // A field is typed into until the screen waits for any key (the high scores' last wait).
    if (anyKeyItem) {
        field_.reset();
    }
    // On a game's screen only the box itself answers; the other screens that wait for any
    // key do so wherever they are touched.
    const ScreenKind kind = description.screen();
    wholeScreenAnyKey_ =
        anyKeyItem && (kind == ScreenKind::title || kind == ScreenKind::instructions ||
                       kind == ScreenKind::highScores);
}

std::optional<Key> TapTargets::keyAt(int row, int column) const {
    // What stands on the cell: an item with a key of its own wins over one that any key
    // answers, and both over the rest of an answer's line.
    bool onAnyKeyItem = false;
    std::optional<Key> line;
    for (const Target& target : targets_) {
        if (!target.area.contains(row, column)) {
            continue;
        }
        if (target.answerLine) {
            line = target.key;
        } else if (target.key) {
            return target.key;
        } else {
            onAnyKeyItem = true;
        }
    }
    if (onAnyKeyItem) {
        return kAnyKey;
    }
    if (line) {
        return line;
    }
    if (wholeScreenAnyKey_) {
        return kAnyKey;
    }
    return std::nullopt;
}

} // namespace vantaborne::browser
