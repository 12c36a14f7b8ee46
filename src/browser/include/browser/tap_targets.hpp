#pragma once
// What a tap on the screen means, from what the screen says (its description, as the screens
// draw it): a tap on an item that stands for a key is that key (a menu entry its letter, an
// answer its digit, "(Q)uit" q), and so is a tap within its reach (an answer's whole line); a
// tap on an item that any key answers ("Press Any Key...", a picture that waits) is a key, and
// so is a tap anywhere on a screen whose description says so. It also tells whether the
// screen has a text field open to typing (the name entry), and where. Which screen takes what
// is the screens' decision: this only finds the item under the finger.
//
// Plain C++ with no browser in it, so that it is tested natively.

#include "console/screen_description.hpp"
#include "platform/platform.hpp"

#include <optional>
#include <vector>

namespace vantaborne::browser {

class TapTargets {
public:
    // The key a tap that answers "any key" gives.
    static constexpr Key kAnyKey = Key::character(' ');

    // Takes the targets of the screen as `description` says it now.
    void update(const ScreenDescription& description);

    // The key a tap on the cell at `row`, `column` (from 1) stands for, if any.
    std::optional<Key> keyAt(int row, int column) const;
    // The cells of the screen's text field (its label and what is typed) while it is open.
    std::optional<Area> textField() const { return field_; }

private:
    struct Target {
        Area area;
        std::optional<Key> key; // none: any key
        bool reach;             // the item's reach, beyond its words
    };
    std::vector<Target> targets_;
    bool wholeScreenAnyKey_ = false;
    std::optional<Area> field_;
};

} // namespace vantaborne::browser
