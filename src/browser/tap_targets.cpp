#include "browser/tap_targets.hpp"

namespace vantaborne::browser {

void TapTargets::update(const ScreenDescription& description) {
    targets_.clear();
    field_.reset();
    bool anyKeyItem = false;
    for (const DescribedItem& item : description.items()) {
        if (item.key) {
            targets_.push_back({item.area, item.key});
        } else if (item.anyKey) {
            targets_.push_back({item.area, std::nullopt});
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
    wholeScreenAnyKey_ = anyKeyItem &&
                         (kind == ScreenKind::title || kind == ScreenKind::instructions ||
                          kind == ScreenKind::highScores);
}

std::optional<Key> TapTargets::keyAt(int row, int column) const {
    // An item with a key of its own wins over one that any key answers.
    bool onAnyKeyItem = false;
    for (const Target& target : targets_) {
        if (!target.area.contains(row, column)) {
            continue;
        }
        if (target.key) {
            return target.key;
        }
        onAnyKeyItem = true;
    }
    if (onAnyKeyItem || wholeScreenAnyKey_) {
        return kAnyKey;
    }
    return std::nullopt;
}

} // namespace vantaborne::browser
