/*
 * Keeps what a screen says as items in reading order and stamps each change from one growing
 * counter. Placing an item compares it with the one of the same id, drops it when nothing differs,
 * and otherwise gives it a new revision and decides whether that is news. A back end remembers the
 * counter's value when it last told and asks newsSince for what was stamped later. Clearing leaves
 * the counter running, so the remembered value still serves on the next screen.
 */
#include "console/screen_description.hpp"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace vantaborne {

std::string DescribedItem::shown() const {
    if (value.empty()) {
        return text;
    }
    if (text.empty()) {
        return value;
    }
    return text + " " + value;
}

bool DescribedItem::waits() const {
    return form == Form::prompt || form == Form::field || anyKey;
}

// The revisions are left out because set() compares a stored item, already stamped, with one not
// yet stamped. A new field must join this list, or set() drops a change in that field alone.
bool DescribedItem::sameContent(const DescribedItem& other) const {
    const auto content = [](const DescribedItem& i) {
        return std::tie(i.id, i.role, i.form, i.text, i.value, i.spoken, i.area, i.reach, i.key,
                        i.anyKey, i.selected, i.open, i.group, i.tableRow, i.tableColumn, i.told,
                        i.steps);
    };
    return content(*this) == content(other);
}

bool Request::asks(Key pressed) const {
    // 'Q' and 'q' both become 'q'; an extended key has code 0 and is compared by its scan code as
    // it stands.
    const auto folded = [](Key k) {
        return k.isExtended() ? k : Key::character(static_cast<std::uint8_t>(std::tolower(k.code)));
    };
    return folded(pressed) == folded(key);
}

void ScreenDescription::begin(std::string_view screen, std::string_view name) {
    screen_ = std::string(screen);
    name_ = std::string(name);
    tapAnywhere_ = false;
    clear();
}

void ScreenDescription::clear() {
    items_.clear();
    request_.reset();
    ++generation_;
}

namespace {

// Whether an item's coming or change is news by its rule; `before` is the item it replaces.
bool isNews(const DescribedItem& item, const DescribedItem* before) {
    switch (item.told) {
    case Told::onArrival:
        return before == nullptr;
    case Told::onChange:
        return true;
    case Told::atSteps:
        // With steps "10" and "5", a change from 11 to 10 is news and one from 10 to 9 is not.
        return before == nullptr ||
               std::find(item.steps.begin(), item.steps.end(), item.value) != item.steps.end();
    case Told::onRequest:
        return false;
    }
    return false;
}

} // namespace

void ScreenDescription::set(DescribedItem item) {
    const auto same = std::find_if(items_.begin(), items_.end(),
                                   [&](const DescribedItem& i) { return i.id == item.id; });
    std::uint64_t news = 0;
    if (same != items_.end()) {
        if (same->sameContent(item)) {
            return;
        }
        news = same->news; // news not yet told is told with the words as they stand
    }
    // An onArrival item placed at revision 7 and changed at 9 has revision 9 but news 7: it is
    // still told to a back end that last told at 5, not to one that last told at 7.
    item.revision = ++revisions_;
    if (isNews(item, same != items_.end() ? &*same : nullptr)) {
        news = item.revision;
    }
    item.news = news;
    // The old item goes before the new place is sought: its area may differ, and erasing
    // afterwards would invalidate the place found.
    if (same != items_.end()) {
        items_.erase(same);
    }
    // Reading order: by row, then column; an item at the same cell as another goes after it.
    const auto place = std::upper_bound(
        items_.begin(), items_.end(), item, [](const DescribedItem& a, const DescribedItem& b) {
            return std::tie(a.area.row, a.area.column) < std::tie(b.area.row, b.area.column);
        });
    items_.insert(place, std::move(item));
}

void ScreenDescription::remove(std::string_view id) {
    if (std::erase_if(items_, [&](const DescribedItem& i) { return i.id == id; }) > 0) {
        ++revisions_;
    }
}

void ScreenDescription::removeWithin(const Area& area) {
    // However many items go, the counter grows by one; when none goes it stays.
    if (std::erase_if(items_, [&](const DescribedItem& i) { return i.area.within(area); }) > 0) {
        ++revisions_;
    }
}

void ScreenDescription::removeOverlapping(const Area& area) {
    if (std::erase_if(items_, [&](const DescribedItem& i) { return i.area.overlaps(area); }) > 0) {
        ++revisions_;
    }
}

void ScreenDescription::setTapAnywhere(bool anywhere) {
    if (anywhere != tapAnywhere_) {
        tapAnywhere_ = anywhere;
        ++revisions_;
    }
}

void ScreenDescription::setRequest(std::optional<Request> request) {
    if (request != request_) {
        request_ = std::move(request);
        ++revisions_;
    }
}

const DescribedItem* ScreenDescription::find(std::string_view id) const {
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [&](const DescribedItem& i) { return i.id == id; });
    return it == items_.end() ? nullptr : &*it;
}

std::vector<const DescribedItem*> ScreenDescription::requested() const {
    std::vector<const DescribedItem*> found;
    if (request_) {
        for (const std::string& id : request_->ids) {
            if (const DescribedItem* item = find(id)) {
                found.push_back(item);
            }
        }
    }
    return found;
}

// The pointers lead into items_, so they hold only until the items next change. Stamps start at 1,
// so a `since` of 0 brings every standing item that has been news.
std::vector<const DescribedItem*> ScreenDescription::newsSince(std::uint64_t since,
                                                               Quiet quiet) const {
    std::vector<const DescribedItem*> said;
    std::vector<const DescribedItem*> waiting;
    for (const DescribedItem& item : items_) {
        const bool quietTold =
            quiet == Quiet::told && item.told == Told::onRequest && item.revision > since;
        if (item.news > since || quietTold) {
            (item.waits() ? waiting : said).push_back(&item);
        }
    }
    said.insert(said.end(), waiting.begin(), waiting.end());
    return said;
}

} // namespace vantaborne
