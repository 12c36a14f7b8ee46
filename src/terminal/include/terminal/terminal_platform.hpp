#pragma once
// The game's platform on a real terminal: raw keys through the key decoder, the screen through
// the renderer, sleeping in poll() on the keyboard and the signal self-pipe, tones through the
// speaker. It owns the terminal while it lives and gives it back exactly as it found it.

#include "platform/platform.hpp"
#include "platform/speaker.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/renderer.hpp"
#include "terminal/signal_handlers.hpp"
#include "terminal/terminal_kind.hpp"
#include "terminal/terminal_setup.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <termios.h>

namespace vantaborne {

// The descriptors the platform works on.
struct TerminalPorts {
    int inFd = 0;
    int outFd = 1;
    // Where standard error really goes while the game silences it; -1: not silenced.
    int savedStderr = -1;
    // The reading mode writes lines of words and never shows the cells: the window is never
    // cleared (not at the start, a resize or a continue after a stop), the cursor stays shown
    // and automatic wrap on.
    bool lines = false;
};

class TerminalPlatform final : public Platform {
public:
    // Opens the speaker when it is first needed.
    using SpeakerOpener = std::function<std::unique_ptr<Speaker>()>;

    // Takes over the terminal: throws std::system_error when `ports.inFd` is not a terminal.
    // Unless the colours are settled, it draws in 16 colours and asks the terminal, without
    // waiting for the answer, what it is and whether it shows 24-bit colour; as soon as the
    // answers are read, the screen is drawn again in the PC's exact palette where the terminal
    // shows it, or the PC's palette is loaded into the terminal's 16 colours where it can be
    // (and given back at every exit). With `checkWidth`, box-drawing characters found two
    // columns wide end the run (RunEnded, unsuitable) from whichever call reads the answer.
    // Q typed while the window is too small for the game and shows the notice that says so
    // ends it too (RunEnded, quit): the player, who sees no game, ends it the way the notice
    // offers; every other key typed there is dropped. The notice is a pause: the game's clock
    // stands still while it is up, as while the program is stopped (Ctrl-Z), and goes on from
    // where it stood. A terminal that hangs up, or cannot be read, written or taken again after
    // a stop, ends it as lost.
    // Where box-drawing characters are to be measured, the window is cleared only once the
    // terminal has told their width (or a second has passed): a terminal that shows them two
    // columns wide keeps what it showed, and the run ends before anything is drawn.
    TerminalPlatform(TerminalPorts ports, std::unique_ptr<Speaker> speaker,
                     const TerminalProfile& profile);
    TerminalPlatform(TerminalPorts ports, SpeakerOpener openSpeaker,
                     const TerminalProfile& profile);
    // The same with only the depth known (none: ask), in UTF-8 and without the width check.
    TerminalPlatform(TerminalPorts ports, std::unique_ptr<Speaker> speaker,
                     std::optional<ColorDepth> depth);
    // The same with a speaker that is opened only once the first screen is up, when the game
    // first waits (or at its first tone, if that comes sooner): opening a sound device takes
    // tens of milliseconds that would otherwise all come before the title.
    TerminalPlatform(TerminalPorts ports, SpeakerOpener openSpeaker,
                     std::optional<ColorDepth> depth);
    // Finishes, if that was not done, and gives the terminal back.
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    // Sends the drawings of an animation at most once per `interval` (none at first: every
    // drawing goes out at once). A terminal shows at most one picture per refresh of the
    // display, so steps that come faster, each after a pause shorter than the interval, are
    // joined into one update, sent when the interval is up; a wait that lasts past it sends it
    // at once. Drawings outside an animation always go out at once.
    void limitFrameRate(Instant interval) { frameInterval_ = interval; }

    // Leaves the last screen standing for the shell: sends a drawing still held back, and in a
    // window too small for the game draws the screen as far as it fits in place of the notice.
    // Where the shell's prompt comes: in a window taller than the game's 25 rows, on the row
    // below the screen; in a window of exactly 25 rows, where a line end would scroll the
    // screen, at the game's cursor when nothing is shown from its row to row 24 (below the
    // error screen's last line, at the top of a cleared screen), else at the start of row 25,
    // with no line end; in a window too small, below what fits. Returns whether the window held
    // the whole screen (false also when the terminal has gone). Nothing is shown after it; a
    // second call only returns the same answer.
    bool finish() override;

    // The terminal as named: by the environment at first, by its answers once they are in.
    const TerminalIdentity& terminal() const { return terminal_; }

    // The game's clock: the steady clock, less the time the program was stopped and the time
    // the small-window notice was up.
    Instant now() override;
    TimeOfDay timeOfDay() override;
    std::optional<Key> pollKey() override;
    void waitForKey(std::optional<Instant> deadline) override;
    void show(const ScreenBuffer& screen, CursorPosition cursor) override;
    void tone(int hertz, Instant start, Instant duration) override;
    void bell() override;
    Instant animationStep() const override;
    void holdEndingSignals() override;
    void releaseEndingSignals() override;

private:
    // Reads every byte that has arrived into the decoder and collects the keys it completes;
    // follows the terminal's replies. While the notice is up, Q ends the run and the other
    // keys are dropped.
    void readKeys();
    // The reading alone: bytes into the decoder, keys collected, replies taken; whether the
    // start-up answers (or the terminal's own colours) were settled by them.
    struct Settled {
        bool answers = false;
        bool palette = false;
    };
    Settled readInput();
    // Takes the replies decoded so far, up to one that settles something.
    Settled takeReplies();
    // Waits (a second at most) until the terminal has told the width of a box-drawing
    // character, or answered everything.
    void awaitWidth();
    // Reads with `read` while `waiting` says so, a second at most.
    void awaitReplies(const std::function<bool()>& waiting, const std::function<void()>& read);
    // Whether the notice stands in for the game (the window is too small for it).
    bool noticeUp() const;
    // Stops the game's clock while the notice is up, and lets it go on once it is gone.
    void followPause();
    // The steady clock, which the decoder's timeouts and the frame interval keep.
    static Instant steadyNow();
    // The window-size request, where the window is too small for the game.
    void askForRoom();
    // Where the ending leaves the terminal's cursor (see finish), and whether a line end
    // follows; told to the signal handlers whenever it may change.
    struct Ending {
        CursorPosition cursor;
        bool lineEnd = true;
    };
    Ending ending() const;
    void tellEnding();
    // Loads the PC's palette, `restore` giving the terminal's own back at the end.
    void loadPalette(const std::string& restore);
    // Follows what the signal handlers have noted: a continue after a stop, a new size.
    void followSignals();
    // Brings the terminal up to date: the last screen shown, or the notice while the window is
    // too small.
    void present();
    // Reads the terminal's answers to the questions of start-up if they have not come yet,
    // waiting a second at most, so that they cannot reach the shell as typed text.
    void awaitAnswers();
    // Acts on the settled answers: the width check, then the colours.
    void followAnswers();
    // The speaker, opened now if it was not yet.
    Speaker& speaker();

    TerminalPorts ports_;
    termios saved_;
    WakePipe wake_;
    SignalHandlers signals_;
    std::optional<SignalsHeldBack> held_; // while a save runs
    TerminalSetup setup_;
    Renderer renderer_;
    KeyDecoder decoder_;
    AnswerCollector answers_;
    TerminalIdentity terminal_;
    bool asked_ = false;           // the questions of start-up were sent
    bool colorsAsked_ = false;     // and they included the colours
    bool checkWidth_ = false;      // and the width of a box-drawing character
    bool cleared_ = false;         // the window was cleared for the game: it may be drawn on
    bool answersToFollow_ = false; // settled before the constructor could act on them
    bool readSomething_ = false;   // bytes came in the last reading
    std::optional<OwnPalette> ownPalette_; // asked for, where it must be set back at the end
    std::deque<Key> keys_;
    SpeakerOpener openSpeaker_;
    std::unique_ptr<Speaker> speaker_; // none until first needed

    WindowSize size_;
    bool noticeShown_ = false;
    std::optional<ScreenBuffer> screen_; // the last screen the game showed
    CursorPosition cursor_;
    Instant frameInterval_{};
    std::optional<Instant> lastPresent_; // when the terminal was last brought up to date
    bool presentPending_ = false;        // the last screen shown has not been sent yet
    bool animating_ = false;             // the last wait was an animation step's pause
    std::optional<bool> finished_;       // whether all of the last screen was left in view
    std::optional<Instant> pausedAt_;    // the game's time when the notice went up
    Instant noticeTime_{};               // the game's clock behind the steady one for notices
};

} // namespace vantaborne
