#pragma once
// The PC text console the whole game is drawn on: 80 x 25 cells, a cursor and a current
// colour, a keyboard with type-ahead, the four arrow-key events and one repeating timer, the
// speaker, the clock and the random numbers. It knows nothing of terminals: the platform
// behind it supplies keys, time, sleep, sound and a place to show the screen.

#include "console/random_generator.hpp"
#include "console/screen_buffer.hpp"
#include "platform/platform.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne {

// The numbers of the four arrow-key events.
namespace arrow_event {
inline constexpr int kUp = 11, kLeft = 12, kRight = 13, kDown = 14;
}

class Console {
public:
    using Handler = std::function<void()>;

    explicit Console(Platform& platform);

    // Screen and cursor.
    void clearScreen();
    void moveCursor(int row, int column);
    void setColor(int foreground);
    void setColor(int foreground, int background);
    void printText(std::string_view text);
    void printLine(std::string_view text);
    void printNumber(float value);

    // Keyboard.
    std::string readKey();
    std::uint8_t readChar();

    // Events.
    void setArrowKeyHandler(int eventNumber, Handler handler);
    void setTimerHandler(int seconds, Handler handler);
    void timerOn();
    void timerOff();
    void pollEvents();

    // Sound, clock, random numbers.
    void playTone(int hertz, double ticks);
    void beep();
    double secondsSinceMidnight();
    void randomize(double seed);
    float randomUnit();

    // A short pause between the steps of an animation, so that it can be seen moving.
    void animationPause();
    // Shows the screen as it stands now.
    void flush();
    // From now on no event handler runs (the error screen has begun).
    void stopEvents() { eventsStopped_ = true; }

    const ScreenBuffer& screen() const { return screen_; }
    // Writes cells directly, as a screen image does; nothing else changes.
    ScreenBuffer& videoMemory() { return screen_; }
    CursorPosition cursor() const { return cursor_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    bool timerIsOn() const { return timer_.on; }

private:
    struct Event {
        Handler handler;
        bool enabled = false;
        bool pending = false;
        bool suspended = false;
        std::uint64_t pendingSince = 0; // the arrival number of the press that made it pending
    };
    // A key in the keyboard buffer, numbered in the order keys arrived (arrow presses too).
    struct TypedKey {
        Key key;
        std::uint64_t arrival = 0;
    };
    static constexpr int kTimerEvent = 0; // arrows are 11 to 14, stored at 1 to 4

    struct Timer {
        bool on = false;
        long intervalSeconds = 1;
        Instant deadline{};
    };

    std::uint8_t attribute() const;
    void writeCharacter(std::uint8_t character);
    void writeControl(std::uint8_t code);
    void endLine();
    void scrollUp();

    // Takes in the keys that have arrived and the timer's expiries; true when an event became
    // pending.
    bool pump();
    void markPending(int eventIndex);
    static int eventIndexOf(int eventNumber);
    std::optional<Instant> nextDeadline();
    // Shows the screen and sleeps until a key arrives or the next deadline falls due.
    void idle();
    // Sleeps until `until`, taking in keys that arrive meanwhile.
    void sleepUntil(Instant until);
    void present();

    Platform& platform_;
    ScreenBuffer screen_;
    CursorPosition cursor_;
    int foreground_ = 7;
    int background_ = 0;

    // True when an arrow press that came before the next key still waits for pollEvents.
    bool arrowPressPrecedesNextKey() const;

    std::deque<TypedKey> keyboard_;
    std::uint64_t arrivals_ = 0;
    std::uint64_t heldBackArrival_ = 0; // the key readKey last held back behind an arrow
    std::optional<std::uint8_t> pendingScanCode_;
    bool lastReadKeyFoundNothing_ = false;

    std::array<Event, 5> events_;
    std::vector<int> pendingOrder_;
    Timer timer_;
    bool eventsStopped_ = false;

    Instant toneEnd_{};
    RandomGenerator random_;
};

} // namespace vantaborne
