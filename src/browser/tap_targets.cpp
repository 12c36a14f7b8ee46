#include "browser/tap_targets.hpp"

namespace vantaborne::browser {

void TapTargets::update(const ScreenDescription& description) {
    targets_.clear();
    field_.reset();
    for (const DescribedItem& item : description.items()) {
        if (item.key) {
            targets_.push_back({item.area, item.key, false});
            if (item.reach) {
                targets_.push_back({*item.reach, item.key, true});
            }
        }
        if (item.anyKey) {
            targets_.push_back({item.area, std::nullopt, false});
        }
        if (item.form == Form::field && item.open) {
            field_ = item.area;
        }
    }
    wholeScreenAnyKey_ = description.tapAnywhere();
}

std::optional<Key> TapTargets::keyAt(int row, int column) const {
    // What stands on the cell: an item with a key of its own wins over one that any key
    // answers, and both over an item's reach beyond its words.
    bool onAnyKeyItem = false;
    std::optional<Key> line;
    for (const Target& target : targets_) {
        if (!target.area.contains(row, column)) {
            continue;
        }
        if (target.reach) {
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
