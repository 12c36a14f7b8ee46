#include "browser/browser_platform.hpp"

#include "browser/key_mapping.hpp"
#include "browser/words_for_page.hpp"
#include "console/screen_description.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <emscripten.h>
#include <string>
#include <string_view>
#include <utility>

// The browser's half, in the page's script (the `page` object the shell page puts on Module).

// The bodies are JavaScript, which clang-format would spoil.
// clang-format off
// Puts the rectangle (x, y, width, height) of the 640 x 400 RGBA picture at `pixels` on the
// canvas.
EM_JS(void, vantaborne_page_draw,
      (const std::uint8_t* pixels, int x, int y, int width, int height, int blinkPhaseOff),
      { Module.page.draw(pixels, x, y, width, height, blinkPhaseOff); });
// Tells the page where the cells are, for the page's debugging hook.
EM_JS(void, vantaborne_page_cells, (const std::uint8_t* cells, int size),
      { Module.page.cellsAt(cells, size); });
// Sleeps until a key is pressed or `milliseconds` have gone (never, when negative).
EM_ASYNC_JS(void, vantaborne_page_wait, (double milliseconds),
            { await Module.page.wait(milliseconds); });
// Schedules a square wave on the audio clock; times on the page's clock (performance.now()).
EM_JS(void, vantaborne_page_tone, (int hertz, double startMs, double durationMs),
      { Module.page.tone(hertz, startMs, durationMs); });
// A text field opens (`open` 1) at the cells `row`, `column` to `lastColumn`, or closes (0).
EM_JS(void, vantaborne_page_text_entry, (int open, int row, int column, int lastColumn),
      { Module.page.textEntry(open, row, column, lastColumn); });
// Hands the page the screen's words, as JSON (see words_for_page.hpp).
EM_JS(void, vantaborne_page_describe, (const char* json),
      { if (Module.page.describe) Module.page.describe(UTF8ToString(json)); });
// Tells the page the time setting in force (how many times as long the time limits are).
EM_JS(void, vantaborne_page_time_setting, (int factor),
      { if (Module.page.timeSetting) Module.page.timeSetting(factor); });
// The local time of day in milliseconds since midnight.
EM_JS(double, vantaborne_page_time_of_day, (), {
    const d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 +
           d.getMilliseconds();
});
// clang-format on

namespace vantaborne::browser {
namespace {

BrowserPlatform* currentPlatform = nullptr;
// What the page's reader asked for (see setMotion).
bool blinkAllowed = true;
bool slidesAllowed = true;
// A time setting the page's button chose, not yet taken by the game; whether it has yet to
// end a wait for a key.
std::optional<int> timeChoice;
bool timeChoiceWakes = false;

// The system's standard beep: a short high tone.
constexpr int kBellHertz = 800;
constexpr auto kBellLength = std::chrono::milliseconds(250);

double toMilliseconds(Instant t) {
    return std::chrono::duration<double, std::milli>(t).count();
}

} // namespace

BrowserPlatform::BrowserPlatform(const raster::BitmapFont& font)
    : font_(font), startMs_(emscripten_get_now()),
      pixels_(std::make_unique<std::array<std::uint8_t, raster::kPictureBytes>>()) {
    currentPlatform = this;
    vantaborne_page_cells(cells_.data(), static_cast<int>(cells_.size()));
}

BrowserPlatform::~BrowserPlatform() {
    if (currentPlatform == this) {
        currentPlatform = nullptr;
    }
}

BrowserPlatform* BrowserPlatform::current() {
    return currentPlatform;
}

bool BrowserPlatform::keyPressed(std::string_view key, int modifiers) {
    const std::optional<Key> pressed = keyFromBrowser(key, modifiers);
    if (!pressed) {
        return false;
    }
    keys_.push_back(*pressed);
    return true;
}

bool BrowserPlatform::tapped(int row, int column) {
    const std::optional<Key> key = taps_.keyAt(row, column);
    if (!key) {
        return false;
    }
    keys_.push_back(*key);
    return true;
}

Instant BrowserPlatform::now() {
    return std::chrono::duration_cast<Instant>(
        std::chrono::duration<double, std::milli>(emscripten_get_now() - startMs_));
}

TimeOfDay BrowserPlatform::timeOfDay() {
    const auto ms = static_cast<long>(vantaborne_page_time_of_day());
    TimeOfDay t;
    t.hundredths = static_cast<int>(ms / 10 % 100);
    t.seconds = static_cast<int>(ms / 1000 % 60);
    t.minutes = static_cast<int>(ms / 60'000 % 60);
    t.hours = static_cast<int>(ms / 3'600'000 % 24);
    return t;
}

std::optional<Key> BrowserPlatform::pollKey() {
    if (keys_.empty()) {
        return std::nullopt;
    }
    const Key key = keys_.front();
    keys_.erase(keys_.begin());
    return key;
}

void BrowserPlatform::waitForKey(std::optional<Instant> deadline) {
    while (keys_.empty() && !std::exchange(timeChoiceWakes, false)) {
        const Instant at = now();
        if (deadline && at >= *deadline) {
            return;
        }
        std::optional<Instant> wake = deadline;
        if (blinking_ && blinkAllowed) {
            const Instant change = raster::nextBlinkChange(at);
            wake = wake ? std::min(*wake, change) : change;
        }
        // Whole milliseconds, rounded up so that the wait never ends just before its moment.
        vantaborne_page_wait(wake ? std::ceil(toMilliseconds(*wake - at)) : -1.0);
        if (blinking_ && blinkAllowed) {
            draw();
        }
    }
}

void BrowserPlatform::show(const ScreenBuffer& screen, CursorPosition) {
    screen_ = screen;
    blinking_ = raster::hasBlinkingCells(screen);
    std::size_t at = 0;
    for (const Cell& cell : screen.cells()) {
        cells_[at++] = cell.character;
        cells_[at++] = cell.attribute;
    }
    draw();
}

void BrowserPlatform::draw() {
    const raster::BlinkPhase phase =
        blinkAllowed ? raster::blinkPhaseAt(now()) : raster::BlinkPhase::on;
    const bool phaseChanged = phase != drawnPhase_;
    int top = kRows + 1, bottom = 0, left = kColumns + 1, right = 0;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& cell = screen_.at(row, column);
            const bool changed =
                !drawn_ || drawn_->at(row, column) != cell || (phaseChanged && cell.blinking());
            if (!changed) {
                continue;
            }
            raster::rasterizeCell(cell, row, column, font_, phase, *pixels_);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, column);
            right = std::max(right, column);
        }
    }
    drawn_ = screen_;
    drawnPhase_ = phase;
    if (bottom == 0) {
        return; // nothing changed
    }
    vantaborne_page_draw(pixels_->data(), (left - 1) * raster::kGlyphWidth,
                         (top - 1) * raster::kGlyphHeight, (right - left + 1) * raster::kGlyphWidth,
                         (bottom - top + 1) * raster::kGlyphHeight,
                         phase == raster::BlinkPhase::off ? 1 : 0);
}

void BrowserPlatform::tone(int hertz, Instant start, Instant duration) {
    vantaborne_page_tone(hertz, startMs_ + toMilliseconds(start), toMilliseconds(duration));
}

void BrowserPlatform::bell() {
    tone(kBellHertz, now(), kBellLength);
}

Instant BrowserPlatform::animationStep() const {
    if (!slidesAllowed) {
        return Instant::zero();
    }
    // About one display refresh: steps closer together than this cannot be seen.
    return std::chrono::milliseconds(16);
}

void BrowserPlatform::setMotion(bool blinking, bool sliding) {
    blinkAllowed = blinking;
    slidesAllowed = sliding;
    if (currentPlatform != nullptr) {
        currentPlatform->draw(); // blinking cells caught in their off phase come back on
    }
}

void BrowserPlatform::chooseTimeSetting(int factor) {
    timeChoice = factor;
    timeChoiceWakes = true;
}

void BrowserPlatform::showTimeSetting(int factor) {
    vantaborne_page_time_setting(factor);
}

std::optional<int> BrowserPlatform::takeTimeSettingChoice() {
    return std::exchange(timeChoice, std::nullopt);
}

void BrowserPlatform::describe(const ScreenDescription& description) {
    taps_.update(description);
    const std::optional<Area> field = taps_.textField();
    if (field.has_value() != typing_) {
        typing_ = field.has_value();
        vantaborne_page_text_entry(typing_ ? 1 : 0, field ? field->row : 0,
                                   field ? field->column : 0, field ? field->lastColumn() : 0);
    }

    if (description.generation() == describedGeneration_ &&
        description.lastRevision() == describedRevision_) {
        return;
    }
    describedGeneration_ = description.generation();
    vantaborne_page_describe(wordsForPage(description, describedRevision_).c_str());
    describedRevision_ = description.lastRevision();
}

} // namespace vantaborne::browser

// Called by the page for a tap on the cell at `row`, `column`; 1 when it was a key the game
// took.
extern "C" EMSCRIPTEN_KEEPALIVE int vantaborne_tap(int row, int column) {
    vantaborne::browser::BrowserPlatform* platform =
        vantaborne::browser::BrowserPlatform::current();
    return platform != nullptr && platform->tapped(row, column) ? 1 : 0;
}

// Called by the page when its reader asks for blinking and the slides' movement, or not.
extern "C" EMSCRIPTEN_KEEPALIVE void vantaborne_set_motion(int blinking, int sliding) {
    vantaborne::browser::BrowserPlatform::setMotion(blinking != 0, sliding != 0);
}

// Called by the page when the player chooses a time setting with its button (the page then
// wakes the program, as a key does).
extern "C" EMSCRIPTEN_KEEPALIVE void vantaborne_choose_time_setting(int factor) {
    vantaborne::browser::BrowserPlatform::chooseTimeSetting(factor);
}

namespace {
// Where the page writes a key's KeyboardEvent.key (UTF-8) before it calls
// vantaborne_key_down: the longest key name the game takes is 10 bytes.
std::array<char, 32> keyText{};
} // namespace

// The buffer the page writes a key's name into, and its size.
extern "C" EMSCRIPTEN_KEEPALIVE char* vantaborne_key_text() {
    return keyText.data();
}
extern "C" EMSCRIPTEN_KEEPALIVE int vantaborne_key_text_size() {
    return static_cast<int>(keyText.size());
}

// Called by the page, synchronously, for every key pressed, with the length of the key's name
// in the buffer above: 1 when the game took the key (the page then keeps it from the
// browser), 0 when it belongs to the browser.
extern "C" EMSCRIPTEN_KEEPALIVE int vantaborne_key_down(int length, int modifiers) {
    vantaborne::browser::BrowserPlatform* platform =
        vantaborne::browser::BrowserPlatform::current();
    if (platform == nullptr || length < 0 || length > static_cast<int>(keyText.size())) {
        return 0;
    }
    const std::string_view key(keyText.data(), static_cast<std::size_t>(length));
    return platform->keyPressed(key, modifiers) ? 1 : 0;
}
