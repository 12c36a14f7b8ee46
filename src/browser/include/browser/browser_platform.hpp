#pragma once
// The game's platform in a web browser (WebAssembly): the screen drawn on the page's canvas
// through the rasterizer, keys from the page's keyboard events through the key mapping, tones
// scheduled on the page's Web Audio clock, and waiting as a sleep of the program (Asyncify)
// until the next key, deadline or change of the blink phase, so that nothing spins.
//
// The page's script (the shell page's vantaborne.* functions) does the browser's half.

#include "browser/tap_targets.hpp"
#include "platform/platform.hpp"
#include "raster/bitmap_font.hpp"
#include "raster/rasterizer.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vantaborne::browser {

class BrowserPlatform final : public Platform {
public:
    // The page's keys go to this platform while it lives; there is one at a time.
    explicit BrowserPlatform(const raster::BitmapFont& font);
    ~BrowserPlatform() override;
    BrowserPlatform(const BrowserPlatform&) = delete;
    BrowserPlatform& operator=(const BrowserPlatform&) = delete;

    // The platform the page's keys go to, if one lives.
    static BrowserPlatform* current();
    // A key the page saw pressed (KeyboardEvent.key and the modifier bits of key_mapping.hpp);
    // true when the game has that key and took it.
    bool keyPressed(std::string_view key, int modifiers);
    // A tap on the cell at `row`, `column` (from 1); true when the screen has a key there
    // (tap_targets.hpp) and the game took it.
    bool tapped(int row, int column);
    // Movement the page's reader asked to keep or stop, for every platform from now on: with
    // `blinking` off, blinking cells stay in their on phase; with `sliding` off, the slides on
    // the game screen take no pauses.
    static void setMotion(bool blinking, bool sliding);
    // The factor the player chose with the page's time button: handed to the game the next
    // time it asks (while the main menu waits), and the platform's wait for a key, if one is in
    // progress, ends once so that the menu takes it at once.
    static void chooseTimeSetting(int factor);

    Instant now() override;
    TimeOfDay timeOfDay() override;
    std::optional<Key> pollKey() override;
    void waitForKey(std::optional<Instant> deadline) override;
    void show(const ScreenBuffer& screen, CursorPosition cursor) override;
    // Keeps the screen's tap targets, tells the page when a text field opens or closes (the
    // page then brings up the phone's keyboard, or puts it away), and hands the page the
    // screen's words whenever they changed, for its assistive technology.
    void describe(const ScreenDescription& description) override;
    void tone(int hertz, Instant start, Instant duration) override;
    void bell() override;
    Instant animationStep() const override;
    // Tells the page the setting in force, for its time button.
    void showTimeSetting(int factor) override;
    std::optional<int> takeTimeSettingChoice() override;

private:
    // Brings the canvas up to date with the screen and the blink phase of now: only the cells
    // that changed are drawn again.
    void draw();

    const raster::BitmapFont& font_;
    TapTargets taps_;
    bool typing_ = false; // the page was told that a text field is open
    double startMs_ = 0;  // the page's clock (performance.now()) when the platform began
    // Keys not yet read, oldest first: a vector, since it holds a key or two (std::deque's
    // blocks were 1.4 KB of the compressed program).
    std::vector<Key> keys_;
    ScreenBuffer screen_;
    std::optional<ScreenBuffer> drawn_; // what the canvas shows, if anything yet
    raster::BlinkPhase drawnPhase_ = raster::BlinkPhase::on;
    bool blinking_ = false; // the screen has blinking cells
    // What the page was last told the screen says: its generation and last revision.
    std::uint64_t describedGeneration_ = 0;
    std::uint64_t describedRevision_ = 0;
    std::unique_ptr<std::array<std::uint8_t, raster::kPictureBytes>> pixels_;
    // The cells as video memory holds them, character then attribute, for the page to read.
    std::array<std::uint8_t, 2 * kRows * kColumns> cells_{};
};

} // namespace vantaborne::browser
