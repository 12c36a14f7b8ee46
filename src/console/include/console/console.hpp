#pragma once
// The PC text console the whole game is drawn on: 80 x 25 cells, a cursor and a current
// colour, a keyboard with type-ahead, the four arrow-key events and one repeating timer, the
// speaker, the clock and the random numbers. It knows nothing of terminals: the platform
// behind it supplies keys, time, sleep, sound and a place to show the screen.

#include "console/random_generator.hpp"
#include "console/screen_buffer.hpp"
#include "console/screen_description.hpp"
#include "formats/text_screen.hpp"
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

    // A console on `platform`: a black screen, the cursor at row 1, column 1, colour 7 on 0,
    // no events enabled and the timer off.
    explicit Console(Platform& platform);

    // The platform the console runs on, for what it does beside the screen (holding signals
    // back during a save).
    Platform& platform() { return platform_; }

    // Screen and cursor. Drawing changes only the model; the platform is shown the screen
    // whenever the console is about to wait (and on flush).

    // Fills rows 1 to 24 with blanks in the current background and puts the cursor at row 1,
    // column 1; row 25 is left as it is. The screen's description is cleared with it.
    void clearScreen();
    // Puts the cursor at `row` 1 to 24 (row 25 is reached by no cursor move), `column` 1 to
    // 80; anything else is code 5.
    void moveCursor(int row, int column);
    // Sets the colour of what is written next: foreground 0 to 31 (16 and above blink) and,
    // in the second form, background 0 to 15; anything else is code 5.
    void setColor(int foreground);
    void setColor(int foreground, int background);
    // Writes each byte at the cursor in the current colour and moves on; the control codes
    // act instead of showing (7 bell, 9 tab, 10 line feed, 11 home, 12 form feed, 13 carriage
    // return and the cursor moves 28 to 31); every other byte, backspace (8) included, shows
    // its glyph. A byte written in column 80 leaves the cursor past the end of the row, and
    // the next byte starts the next row; writing past row 24 scrolls the text window.
    void printText(std::string_view text);
    // printText, then the end of the line: the cursor to column 1 of the next row (scrolling
    // at the bottom).
    void printLine(std::string_view text);
    // moveCursor(row, column), then printLine(text): the text at a place, its line ended.
    void printLineAt(int row, int column, std::string_view text);
    // Writes a number as the PC did: a blank or "-", the digits (up to 7 significant, E
    // notation beyond), one blank, then the end of the line. An infinity or NaN is code 5,
    // with nothing written and nothing sounded.
    void printNumber(float value);

    // Keyboard. Keys wait in type-ahead in the order they were typed; an arrow key is an
    // event (below) and, once its handler has had its chance, a key like any other.

    // Returns the next typed key without waiting: "" when none is there, one byte for an
    // ordinary key, "\0" and the scan code for an extended one. A key typed after an arrow
    // press is held back for one call, so that the loop's pollEvents runs the arrow's
    // handler first. A key loop calls it over and over: the first call that finds nothing
    // returns at once, a second one in a row with nothing new since sleeps in the platform
    // until a key arrives or the next timer or tone deadline, so waiting never spins. It
    // never sleeps while an event whose handler is not running is pending: the loop's
    // pollEvents runs that first.
    std::string readKey();
    // Waits for the next key and returns its byte; an extended key gives 0, and the next
    // call gives its scan code.
    std::uint8_t readChar();

    // Events: the four arrow keys (event numbers 11 to 14) and one repeating timer. An event
    // becomes pending when its key is pressed or the timer falls due, and its handler runs
    // only inside pollEvents. Presses and expiries are taken in the order they happen, also
    // while a tone is waited for.

    // Attaches `handler` to arrow event 11 to 14 and enables it; anything else is code 5.
    void setArrowKeyHandler(int eventNumber, Handler handler);
    // Sets the timer's handler and its interval of `seconds` (1 to 86400, else code 5), each
    // interval being 18 ticks a second plus one in five, and starts the interval again from
    // now.
    void setTimerHandler(int seconds, Handler handler);
    // Starts the timer: its first expiry comes one interval from now. Does nothing if it is
    // already on.
    void timerOn();
    // Stops the timer and forgets an expiry whose handler has not run yet.
    void timerOff();
    // Runs the handlers of the events pending now, in the order they became pending; one that
    // becomes pending meanwhile waits for a later call. A handler's own pollEvents runs the
    // other events that are pending, but never the handler's own event: an occurrence of it
    // meanwhile runs at the first call after the handler has ended. Does nothing once the
    // error screen has begun.
    void pollEvents();

    // Sound, clock, random numbers.

    // Sounds `hertz` for `ticks` clock ticks of 1/18.2 s. A tone starts when the one before
    // has ended: this waits (keys still taken in) until then, never for the tone itself.
    void playTone(int hertz, double ticks);
    // Sounds the standard beep once the last tone has ended.
    void beep();
    // The time of day in seconds since midnight, to the hundredth.
    double secondsSinceMidnight();
    // Starts the random numbers afresh from `seed`, as the PC's generator does.
    void randomize(double seed);
    // The next random number, in [0, 1).
    float randomUnit();

    // A short pause between the steps of an animation, so that it can be seen moving; none
    // where the platform says no one is watching.
    void animationPause();
    // Shows the screen as it stands now.
    void flush();
    // From now on no event handler runs (the error screen has begun).
    void stopEvents() { eventsStopped_ = true; }

    const ScreenBuffer& screen() const { return screen_; }
    // What the screen says, kept beside the cells: the screens fill it as they draw, clearing
    // the screen forgets it, and the platform is handed it with every showing of the cells.
    ScreenDescription& description() { return description_; }
    const ScreenDescription& description() const { return description_; }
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
        std::uint64_t pendingTurn = 0;  // the count of pending marks when it became pending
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
    // The first event in pending order that became pending by mark `lastTurn` and whose
    // handler is not running.
    std::optional<int> nextEventToRun(std::uint64_t lastTurn) const;
    // True when an event is pending whose handler is not running.
    bool eventCanRun() const;
    static int eventIndexOf(int eventNumber);
    std::optional<Instant> nextDeadline();
    // Shows the screen and sleeps until a key arrives or the next deadline falls due.
    void idle();
    // Sleeps until `until`, taking in keys that arrive meanwhile.
    void sleepUntil(Instant until);
    void present();

    Platform& platform_;
    ScreenBuffer screen_;
    ScreenDescription description_;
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
    std::uint64_t pendingTurns_ = 0;
    Timer timer_;
    bool eventsStopped_ = false;

    Instant toneEnd_{};
    RandomGenerator random_;
};

} // namespace vantaborne
