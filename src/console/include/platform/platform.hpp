#pragma once
// The one boundary between the game and the outside world. The console model asks it for time,
// keys, sleep and sound, and hands it the screen to show; nothing else in the game touches the
// operating system's terminal, clock or sound device.

#include "console/screen_buffer.hpp"

#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace vantaborne {

class ScreenDescription;

// A point on the platform's monotonic clock. Its zero is the platform's own (the virtual
// platform's start, the system's monotonic clock on the terminal): only differences and
// comparisons of instants mean anything.
using Instant = std::chrono::nanoseconds;

// One key as a PC keyboard reports it: an ordinary character (code page 437), or an extended
// key (code 0) with its scan code.
struct Key {
    std::uint8_t code = 0;
    std::uint8_t scan = 0;

    static constexpr Key character(std::uint8_t c) { return Key{c, 0}; }
    static constexpr Key extended(std::uint8_t scanCode) { return Key{0, scanCode}; }
    bool isExtended() const { return code == 0; }
    friend bool operator==(const Key&, const Key&) = default;
};

// Scan codes of the extended keys the game's keyboard knows: kBackTab is Shift-Tab, kCtrlAt
// Ctrl-@ (Ctrl-2), which types a NUL.
namespace scan {
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77,
                              kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83,
                              kF1 = 59, kF10 = 68, kF11 = 133, kF12 = 134, kBackTab = 15,
                              kCtrlAt = 3;
}

// The local time of day.
struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// How a platform ends a run from inside any of its calls: thrown through the screens, which
// never catch it, to the one place that does (runGame, which tells the program how its run
// ended). A platform has no other way of ending a run.
class RunEnded : public std::exception {
public:
    enum class Reason {
        // The player quit where the game cannot be seen: Q at the terminal's notice that the
        // window is too small.
        quit,
        // The platform has gone (the terminal hung up, or cannot be read, written or taken
        // again after a stop): no one is left to show anything to.
        lost,
        // The platform cannot show the game (a terminal that draws box-drawing characters two
        // columns wide): what() is the player's message, to be told once the platform is
        // given back.
        unsuitable,
        // The virtual platform's scripted keys have run out: a test's or a tool's run stops
        // where it stands.
        scriptEnded,
    };

    RunEnded(Reason reason, std::string why) : reason_(reason), why_(std::move(why)) {}
    Reason reason() const noexcept { return reason_; }
    const char* what() const noexcept override { return why_.c_str(); }

private:
    Reason reason_;
    std::string why_;
};

// Any of its calls may end the run by throwing RunEnded.
class Platform {
public:
    virtual ~Platform() = default;

    // The monotonic clock: never goes back, whatever the wall clock does.
    virtual Instant now() = 0;
    // Wall clock, local time.
    virtual TimeOfDay timeOfDay() = 0;

    // The next key typed, if one has arrived; never waits.
    virtual std::optional<Key> pollKey() = 0;
    // Sleeps until a key can be read or the deadline (if any) has come, whichever is first.
    virtual void waitForKey(std::optional<Instant> deadline) = 0;

    // Shows the screen. The cursor position is where the terminal's cursor is left when the
    // program ends (rows and columns from 1).
    virtual void show(const ScreenBuffer& screen, CursorPosition cursor) = 0;
    // What the screen about to be shown says, handed over just before each show. A back end
    // that renders words (a screen reader's page, a reading mode, tap targets) takes it; the
    // others need not.
    virtual void describe(const ScreenDescription& description) { (void)description; }

    // Sounds a tone of the given frequency from `start` for `duration` (a start in the past
    // means now). Never waits.
    virtual void tone(int hertz, Instant start, Instant duration) = 0;
    // The system's standard short beep.
    virtual void bell() = 0;

    // How long an animation step (a slide on the game screen) pauses so that a player can
    // see it move; zero where no one is watching.
    virtual Instant animationStep() const = 0;

    // The extended-time setting (how many times as long the time limits of a game are), where
    // the platform has a control of its own for it beside the game's screens (the page's
    // button). The platform is told the setting in force whenever the game settles or changes
    // it; while the main menu waits it is asked for a factor the player chose with that control
    // since it was last asked, which it hands over once. A choice ends the wait for a key in
    // progress (or the next one) once, as a key would, so that the menu takes it at once; a
    // screen that does not take it sleeps as before. Nothing where there is no such control.
    virtual void showTimeSetting(int factor) { (void)factor; }
    virtual std::optional<int> takeTimeSettingChoice() { return std::nullopt; }

    // Holds back the signals that end the program from outside (Ctrl-C, SIGTERM, SIGHUP) until
    // releaseEndingSignals(), which lets those that came meanwhile take effect; a file being
    // saved is then never left half done by them. Nothing to do where no such signal comes.
    virtual void holdEndingSignals() {}
    virtual void releaseEndingSignals() {}

    // Leaves the last screen shown standing once the run is over (nothing is shown after it),
    // and returns whether all of it is in view: false where the window was too small for it
    // or the platform has gone. Nothing to do where the screen stays as it was shown.
    virtual bool finish() { return true; }
};

// Holds the platform's ending signals back for as long as it lives.
class EndingSignalsHeld {
public:
    explicit EndingSignalsHeld(Platform& platform) : platform_(platform) {
        platform_.holdEndingSignals();
    }
    ~EndingSignalsHeld() { platform_.releaseEndingSignals(); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    Platform& platform_;
};

} // namespace vantaborne
