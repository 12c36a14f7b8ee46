#pragma once
// The one boundary between the game and the outside world. The console model asks it for time,
// keys, sleep and sound, and hands it the screen to show; nothing else in the game touches the
// operating system's terminal, clock or sound device.

#include "console/screen_buffer.hpp"

#include <chrono>
#include <cstdint>
#include <optional>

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

// Scan codes of the extended keys the game's keyboard knows.
namespace scan {
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77,
                              kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83,
                              kF1 = 59, kF10 = 68, kF11 = 133, kF12 = 134;
}

// The local time of day.
struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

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

    // Holds back the signals that end the program from outside (Ctrl-C, SIGTERM, SIGHUP) until
    // releaseEndingSignals(), which lets those that came meanwhile take effect; a file being
    // saved is then never left half done by them. Nothing to do where no such signal comes.
    virtual void holdEndingSignals() {}
    virtual void releaseEndingSignals() {}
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
