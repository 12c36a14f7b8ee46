/*
 * Draws text into a grid of cells in memory, collects keys and timer expiries, and times the
 * sounds. Input has one way in: pump takes keys from the platform and checks the timer, putting
 * each key either in keyboard_, which readKey and readChar empty, or on an arrow event, whose
 * index joins pendingOrder_ for pollEvents. Handlers run nowhere but in pollEvents, so a key loop
 * has to call it between reads. Waiting goes through idle or sleepUntil; both show the screen
 * first and pump again after each sleep, so drawing becomes visible and nothing typed meanwhile is
 * lost.
 */
#include "console/console.hpp"

#include "console/clock_ticks.hpp"
#include "formats/game_error.hpp"
#include "formats/numbers.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vantaborne {
namespace {

// Callers check every argument before they change a member, so a call that throws leaves the
// console as it was.
void require(bool valid, const char* what) {
    if (!valid) {
        throw GameError(ErrorCode::illegalValue, what);
    }
}

// 0 can stand for "not an arrow" because the event numbers run from 11 to 14.
int arrowEventForScanCode(std::uint8_t scanCode) {
    switch (scanCode) {
    case scan::kUp:
        return arrow_event::kUp;
    case scan::kLeft:
        return arrow_event::kLeft;
    case scan::kRight:
        return arrow_event::kRight;
    case scan::kDown:
        return arrow_event::kDown;
    default:
        return 0;
    }
}

} // namespace

// The platform is held by reference, so it has to outlive the console.
Console::Console(Platform& platform) : platform_(platform) {}

// ---------------------------------------------------------------------------------------------
// Screen and cursor

std::uint8_t Console::attribute() const {
    // Foreground 20 on background 1 gives 0x80 | 0x10 | 0x04 = 0x94: blinking colour 4 on 1. Only
    // three background bits fit, so background 9 is drawn as 1.
    const int blink = foreground_ >= 16 ? 0x80 : 0;
    return static_cast<std::uint8_t>(blink | ((background_ & 0x07) << 4) | (foreground_ & 0x0F));
}

void Console::clearScreen() {
    const Cell blank{' ', attribute()};
    for (int row = 1; row <= kTextWindowRows; ++row) {
        for (Cell& cell : screen_.row(row)) {
            cell = blank;
        }
    }
    cursor_ = {1, 1};
    description_.clear();
}

void Console::moveCursor(int row, int column) {
    require(row >= 1 && row <= kTextWindowRows, "cursor row out of range");
    require(column >= 1 && column <= kColumns, "cursor column out of range");
    cursor_ = {row, column};
}

void Console::setColor(int foreground) {
    require(foreground >= 0 && foreground <= 31, "foreground out of range");
    foreground_ = foreground;
}

void Console::setColor(int foreground, int background) {
    require(foreground >= 0 && foreground <= 31, "foreground out of range");
    require(background >= 0 && background <= 15, "background out of range");
    foreground_ = foreground;
    background_ = background;
}

void Console::printText(std::string_view text) {
    for (const char c : text) {
        // Plain char may be signed; the cast keeps bytes from 128 up as 128 to 255 instead of
        // negative values.
        const auto code = static_cast<std::uint8_t>(c);
        switch (code) {
        case 7:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 28:
        case 29:
        case 30:
        case 31:
            writeControl(code);
            break;
        default:
            writeCharacter(code);
        }
    }
}

void Console::printLine(std::string_view text) {
    printText(text);
    endLine();
}

void Console::printLineAt(int row, int column, std::string_view text) {
    moveCursor(row, column);
    printLine(text);
}

void Console::printNumber(float value) {
    require(std::isfinite(value), "number not finite");
    printText(formatNumber(value));
    endLine();
}

void Console::writeCharacter(std::uint8_t character) {
    // The wrap is put off until another byte comes: column 81 means "row full". A text that
    // exactly fills row 24 therefore does not scroll by itself, and printLine after 80 characters
    // moves down one row, not two.
    if (cursor_.column > kColumns) {
        endLine();
    }
    screen_.at(cursor_.row, cursor_.column) = Cell{character, attribute()};
    ++cursor_.column;
}

void Console::writeControl(std::uint8_t code) {
    switch (code) {
    case 7:
        beep();
        break;
    case 9:
        // Writes at least one blank, then goes on to the next of columns 1, 9, 17 and so on. From
        // column 1 it writes eight and stops at 9; from column 80 it writes one and stops past the
        // end, as 80 % 8 is 0.
        do {
            writeCharacter(' ');
        } while ((cursor_.column - 1) % 8 != 0);
        break;
    case 10:
    // Each code ends the line by itself, so "\r\n" moves down two rows.
    case 13:
        endLine();
        break;
    case 11:
        cursor_ = {1, 1};
        break;
    case 12:
        clearScreen();
        break;
    case 28: // right
        // Columns 80 and 81 both lead to column 1 of the next row; on row 24 the cursor stays
        // where it is.
        if (cursor_.column < kColumns) {
            ++cursor_.column;
        } else if (cursor_.row < kTextWindowRows) {
            cursor_ = {cursor_.row + 1, 1};
        }
        break;
    case 29: // left
        // From past the end, one step left lands on column 80, not 79.
        if (cursor_.column > kColumns) {
            cursor_.column = kColumns;
        } else if (cursor_.column > 1) {
            --cursor_.column;
        } else if (cursor_.row > 1) {
            cursor_ = {cursor_.row - 1, kColumns};
        }
        break;
    case 30: // up
        if (cursor_.row > 1) {
            --cursor_.row;
        }
        break;
    case 31: // down
        if (cursor_.row < kTextWindowRows) {
            ++cursor_.row;
        }
        break;
    default:
        break;
    }
}

void Console::endLine() {
    cursor_.column = 1;
    if (cursor_.row >= kTextWindowRows) {
        scrollUp();
        cursor_.row = kTextWindowRows;
    } else {
        ++cursor_.row;
    }
}

void Console::scrollUp() {
    // Goes from the top down, so each row is copied up before it is overwritten itself. The row
    // freed at the bottom takes the current colours, not those of the text that stood there.
    for (int row = 1; row < kTextWindowRows; ++row) {
        auto below = screen_.row(row + 1);
        std::copy(below.begin(), below.end(), screen_.row(row).begin());
    }
    const Cell blank{' ', attribute()};
    for (Cell& cell : screen_.row(kTextWindowRows)) {
        cell = blank;
    }
}

// ---------------------------------------------------------------------------------------------
// Keyboard

std::string Console::readKey() {
    const bool eventRaised = pump();
    // A key loop calls readKey over and over. The first call that finds nothing returns at
    // once; a second one in a row, with nothing new since, sleeps until a key arrives or the
    // next deadline falls due, so that waiting never spins.
    // It never sleeps while an event that can run waits for the loop's pollEvents.
    if (keyboard_.empty() && !eventRaised && lastReadKeyFoundNothing_ && !eventCanRun()) {
        // The sleep can end at a deadline with no key typed, so the keyboard is looked at again
        // below.
        idle();
    }
    // Keys keep the order they were typed in: a key typed after an arrow press is held back
    // for one call, so that the loop's pollEvents runs the arrow's handler first.
    if (!keyboard_.empty() && arrowPressPrecedesNextKey() &&
        heldBackArrival_ != keyboard_.front().arrival) {
        // Remembering the key limits the delay to one call: the next call delivers it even if the
        // arrow is still pending. Arrivals count from 1, so the initial 0 matches no key.
        heldBackArrival_ = keyboard_.front().arrival;
        // A key is waiting, so this empty answer must not count towards the sleep.
        lastReadKeyFoundNothing_ = false;
        return {};
    }
    lastReadKeyFoundNothing_ = keyboard_.empty();
    if (keyboard_.empty()) {
        return {};
    }
    const Key key = keyboard_.front().key;
    keyboard_.pop_front();
    if (key.isExtended()) {
        // The braces make a string of exactly two bytes; the leading zero byte does not end it.
        return std::string{'\0', static_cast<char>(key.scan)};
    }
    return std::string(1, static_cast<char>(key.code));
}

bool Console::eventCanRun() const {
    if (eventsStopped_) {
        return false;
    }
    for (const int index : pendingOrder_) {
        if (!events_[static_cast<std::size_t>(index)].suspended) {
            return true;
        }
    }
    return false;
}

// Needs a non-empty keyboard. Starts at 1 to pass over the timer, which has no arrival number. An
// arrow that arrived as 5 precedes a key that arrived as 6.
bool Console::arrowPressPrecedesNextKey() const {
    const std::uint64_t next = keyboard_.front().arrival;
    for (std::size_t i = 1; i < events_.size(); ++i) {
        if (events_[i].pending && events_[i].pendingSince < next) {
            return true;
        }
    }
    return false;
}

std::uint8_t Console::readChar() {
    if (pendingScanCode_) {
        return std::exchange(pendingScanCode_, std::nullopt).value();
    }
    pump();
    // idle also returns when the timer or a tone falls due, hence the loop. Expiries are marked
    // pending here, but their handlers wait for pollEvents.
    while (keyboard_.empty()) {
        idle();
    }
    const Key key = keyboard_.front().key;
    keyboard_.pop_front();
    if (key.isExtended()) {
        pendingScanCode_ = key.scan;
        return 0;
    }
    return key.code;
}

// ---------------------------------------------------------------------------------------------
// Events

int Console::eventIndexOf(int eventNumber) {
    // Maps 11 to 14 onto 1 to 4; slot 0 is the timer's.
    return eventNumber - arrow_event::kUp + 1;
}

void Console::setArrowKeyHandler(int eventNumber, Handler handler) {
    require(eventNumber >= arrow_event::kUp && eventNumber <= arrow_event::kDown,
            "arrow event out of range");
    Event& event = events_[static_cast<std::size_t>(eventIndexOf(eventNumber))];
    event.handler = std::move(handler);
    // From here on pump sends this arrow's presses to the event instead of the keyboard.
    event.enabled = true;
}

void Console::setTimerHandler(int seconds, Handler handler) {
    require(seconds >= 1 && seconds <= 86400, "timer interval out of range");
    events_[kTimerEvent].handler = std::move(handler);
    timer_.intervalSeconds = seconds;
    // An interval of 1 second is 18 ticks, about 0.989 s; 5 seconds is 91 ticks, exactly 5 s.
    timer_.deadline = platform_.now() + timerInterval(seconds);
}

void Console::timerOn() {
    // Without this test, repeated calls would keep pushing the deadline away.
    if (!timer_.on) {
        timer_.on = true;
        events_[kTimerEvent].enabled = true;
        timer_.deadline = platform_.now() + timerInterval(timer_.intervalSeconds);
    }
}

void Console::timerOff() {
    timer_.on = false;
    events_[kTimerEvent].enabled = false;
    events_[kTimerEvent].pending = false;
    // An index is in pendingOrder_ exactly while its event's pending flag is set, so the two
    // change together.
    std::erase(pendingOrder_, kTimerEvent);
}

void Console::markPending(int eventIndex) {
    Event& event = events_[static_cast<std::size_t>(eventIndex)];
    // An event is queued once at most: several presses before the next pollEvents give one run of
    // the handler.
    if (!event.pending) {
        event.pending = true;
        event.pendingTurn = ++pendingTurns_;
        pendingOrder_.push_back(eventIndex);
    }
}

std::optional<int> Console::nextEventToRun(std::uint64_t lastTurn) const {
    for (const int index : pendingOrder_) {
        const Event& event = events_[static_cast<std::size_t>(index)];
        if (event.pendingTurn <= lastTurn && !event.suspended) {
            return index;
        }
    }
    return std::nullopt;
}

void Console::pollEvents() {
    if (eventsStopped_) {
        return;
    }
    pump();
    // What is pending now runs, in the order it became pending; what becomes pending meanwhile
    // waits for the next call. The queue stays shared, so that a handler's own pollEvents runs
    // the others that wait, and an event whose handler is running further up keeps its place.
    const std::uint64_t lastTurn = pendingTurns_;
    while (const std::optional<int> index = nextEventToRun(lastTurn)) {
        // Taken off the queue before the handler runs, so that a new press during it can be queued
        // again.
        std::erase(pendingOrder_, *index);
        Event& event = events_[static_cast<std::size_t>(*index)];
        event.pending = false;
        event.suspended = true;
        Handler handler = event.handler; // the handler may replace itself
        struct Resume {
            Event& e;
            // A destructor, so that the event is released even when the handler throws.
            ~Resume() { e.suspended = false; }
        } resume{event};
        if (handler) {
            handler();
        }
        if (eventsStopped_) {
            return;
        }
    }
}

bool Console::pump() {
    const std::size_t pendingBefore = pendingOrder_.size();
    while (const auto key = platform_.pollKey()) {
        const int arrow = key->isExtended() ? arrowEventForScanCode(key->scan) : 0;
        // Arrow presses and ordinary keys share one count, which lets readKey compare their order.
        ++arrivals_;
        if (arrow != 0 && events_[static_cast<std::size_t>(eventIndexOf(arrow))].enabled) {
            Event& event = events_[static_cast<std::size_t>(eventIndexOf(arrow))];
            // Keeps the number of the first press still waiting. This must come before
            // markPending, which sets the flag.
            if (!event.pending) {
                event.pendingSince = arrivals_;
            }
            markPending(eventIndexOf(arrow));
        } else {
            keyboard_.push_back(TypedKey{*key, arrivals_});
        }
    }
    if (timer_.on) {
        const Instant now = platform_.now();
        if (now >= timer_.deadline) {
            markPending(kTimerEvent);
            const Instant interval = timerInterval(timer_.intervalSeconds);
            // Missed intervals merge into one expiry, and the deadline keeps its rhythm: with 5 s
            // intervals, a deadline of 10 seen at 22 moves to 25, not 27.
            while (timer_.deadline <= now) {
                timer_.deadline += interval;
            }
        }
    }
    return pendingOrder_.size() > pendingBefore;
}

std::optional<Instant> Console::nextDeadline() {
    std::optional<Instant> deadline;
    if (timer_.on) {
        deadline = timer_.deadline;
    }
    // A tone end already past is left out, as it would cut the wait short for nothing.
    if (toneEnd_ > platform_.now() && (!deadline || toneEnd_ < *deadline)) {
        deadline = toneEnd_;
    }
    return deadline;
}

void Console::idle() {
    present();
    platform_.waitForKey(nextDeadline());
    pump();
}

void Console::sleepUntil(Instant until) {
    present();
    // Moves an overdue timer deadline ahead of now, so the first wake time is not already past. A
    // key ends one wait, not the whole sleep.
    pump();
    while (platform_.now() < until) {
        // Wakes for the timer too, so that its expiry takes its place among the keys.
        const Instant wake = timer_.on ? std::min(until, timer_.deadline) : until;
        platform_.waitForKey(wake);
        pump();
    }
}

void Console::present() {
    // Works on a copy: a cursor past the end is shown in column 80, while cursor_ keeps its
    // put-off wrap.
    CursorPosition shown = cursor_;
    if (shown.column > kColumns) {
        shown.column = kColumns;
    }
    platform_.describe(description_);
    platform_.show(screen_, shown);
}

void Console::flush() {
    present();
}

// ---------------------------------------------------------------------------------------------
// Sound, clock and random numbers

void Console::playTone(int hertz, double ticks) {
    require(ticks >= 0 && std::isfinite(ticks), "tone duration out of range");
    Instant start = platform_.now();
    if (start < toneEnd_) {
        sleepUntil(toneEnd_);
        // Starts at the planned end, not at the moment of waking, so a late wake-up does not add
        // to the time between tones.
        start = toneEnd_;
    } else {
        present();
    }
    const Instant duration = ticksToDuration(ticks);
    platform_.tone(hertz, start, duration);
    toneEnd_ = start + duration;
}

void Console::beep() {
    if (platform_.now() < toneEnd_) {
        sleepUntil(toneEnd_);
    }
    // Needed when there was no tone to wait for, so that the screen is up to date when the bell
    // sounds.
    present();
    platform_.bell();
}

void Console::animationPause() {
    const Instant step = platform_.animationStep();
    if (step > Instant::zero()) {
        sleepUntil(platform_.now() + step);
    }
}

double Console::secondsSinceMidnight() {
    const TimeOfDay t = platform_.timeOfDay();
    // 01:02:03.50 gives 3600 + 120 + 3 + 0.5 = 3723.5.
    return t.hours * 3600.0 + t.minutes * 60.0 + t.seconds + t.hundredths / 100.0;
}

void Console::randomize(double seed) {
    random_.randomize(seed);
}

float Console::randomUnit() {
    return random_.randomUnit();
}

} // namespace vantaborne
