/*
 * Simulates the machine in memory: a clock that moves only when the program sleeps or the machine
 * stalls, and a script of keys sorted by time. waitForKey moves the clock to the next key or
 * deadline, and pollKey then hands out the key that has come due. For the screen, describe comes
 * before show: while recording, it opens a record for new words, and the following show fills in
 * the cells.
 */
#include "platform/virtual_platform.hpp"

#include "console/clock_ticks.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vantaborne {

VirtualPlatform::VirtualPlatform(TimeOfDay startOfRun) : start_(startOfRun) {}

void VirtualPlatform::typeAt(double tick, Key key) {
    const Instant at = std::max(ticksToDuration(tick), Instant::zero());
    // Keep the script in time order; keys of the same moment keep the order they were given.
    auto place = std::upper_bound(script_.begin(), script_.end(), at,
                                  [](Instant t, const Scripted& s) { return t < s.at; });
    script_.insert(place, Scripted{at, key});
}

void VirtualPlatform::typeAt(double tick, std::string_view characters) {
    for (const char c : characters) {
        typeAt(tick, Key::character(static_cast<std::uint8_t>(c)));
    }
}

void VirtualPlatform::stall(double ticks) {
    now_ += std::max(ticksToDuration(ticks), Instant::zero());
}

double VirtualPlatform::tick() const {
    return durationToTicks(now_);
}

TimeOfDay VirtualPlatform::timeOfDay() {
    // Nanoseconds become hundredths, and the day wraps: one second after 23:59:59.50 the total is
    // 8,640,050, which modulo 8,640,000 leaves 50, or 0:00:00.50.
    const auto hundredthsSinceStart = now_.count() / 10'000'000;
    std::int64_t total = ((start_.hours * 60LL + start_.minutes) * 60LL + start_.seconds) * 100LL +
                         start_.hundredths + hundredthsSinceStart;
    total %= 24LL * 3600LL * 100LL;
    TimeOfDay t;
    t.hundredths = static_cast<int>(total % 100);
    total /= 100;
    t.seconds = static_cast<int>(total % 60);
    total /= 60;
    t.minutes = static_cast<int>(total % 60);
    t.hours = static_cast<int>(total / 60);
    return t;
}

std::optional<Key> VirtualPlatform::pollKey() {
    if (!keyDue()) {
        return std::nullopt;
    }
    const Key key = script_.front().key;
    script_.pop_front();
    return key;
}

void VirtualPlatform::waitForKey(std::optional<Instant> deadline) {
    // A due key is looked at first, so a pending choice keeps its one wake for a later wait. The
    // clock does not move here.
    if (keyDue() || std::exchange(timeChoiceWakes_, false)) {
        return;
    }
    if (idleHandler_) {
        idleHandler_(*this);
        // The handler may have typed a key or chosen a setting.
        if (keyDue() || std::exchange(timeChoiceWakes_, false)) {
            return;
        }
    }
    std::optional<Instant> wakeAt = deadline;
    // With a deadline at tick 10 and a key at 7, the sleep ends at 7.
    if (!script_.empty() && (!wakeAt || script_.front().at < *wakeAt)) {
        wakeAt = script_.front().at;
    }
    if (!wakeAt) {
        throw scriptEnded();
    }
    // A handler that stalled may have passed the deadline already; the clock must not go back.
    now_ = std::max(now_, *wakeAt);
}

void VirtualPlatform::show(const ScreenBuffer& screen, CursorPosition cursor) {
    shown_ = screen;
    shownCursor_ = cursor;
    ++showCount_;
    if (describedAnew_) {
        descriptions_.back().screen = screen;
        describedAnew_ = false;
    }
}

namespace {

bool saysTheSame(const ScreenDescription& a, const ScreenDescription& b) {
    // begin() and clear() move the generation but not the revision, so both are compared.
    return a.screen() == b.screen() && a.generation() == b.generation() &&
           a.lastRevision() == b.lastRevision() &&
           std::equal(a.items().begin(), a.items().end(), b.items().begin(), b.items().end(),
                      [](const DescribedItem& x, const DescribedItem& y) {
                          return x.revision == y.revision && x.id == y.id;
                      });
}

} // namespace

void VirtualPlatform::describe(const ScreenDescription& description) {
    // described_ lets the first description through even when it equals the empty one held at the
    // start.
    if (saysTheSame(description, shownDescription_) && described_) {
        return;
    }
    shownDescription_ = ScreenDescription(description); // anew: no string keeps a larger capacity
    described_ = true;
    if (recording_) {
        descriptions_.push_back(ShownWords{description, {}});
        describedAnew_ = true;
    }
}

void VirtualPlatform::tone(int hertz, Instant start, Instant duration) {
    tones_.push_back(Tone{hertz, durationToTicks(start), durationToTicks(duration)});
}

void VirtualPlatform::bell() {
    bells_.push_back(tick());
}

} // namespace vantaborne
