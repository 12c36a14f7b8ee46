#pragma once
// The terminal's set-up and teardown: the settings and control sequences the game plays in,
// writing to the terminal whatever signals and partial writes do, and putting everything back
// exactly as it was found whichever way the program leaves. The signal handlers put back the
// same things on the paths that never unwind.

#include <functional>
#include <string>
#include <string_view>
#include <termios.h>
#include <vector>

namespace vantaborne {

// Writes every byte, retrying after interruptions and partial writes and waiting while the
// descriptor would block. Ends the run (RunEnded, lost) when the descriptor cannot be written.
void writeAll(int fd, std::string_view bytes);

// The same, for paths that must not throw (teardown): gives up silently on an error.
// Async-signal-safe.
bool writeAllNoThrow(int fd, std::string_view bytes) noexcept;

// The control sequences that set the terminal up for the game and put it back.
namespace sequences {

inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
inline constexpr std::string_view kWrapOff = "\x1b[?7l";
inline constexpr std::string_view kWrapOn = "\x1b[?7h";
inline constexpr std::string_view kResetColors = "\x1b[0m";
// Default colours, then the whole window cleared; the cursor goes home.
inline constexpr std::string_view kClearWindow = "\x1b[0m\x1b[H\x1b[2J";
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kBell = "\a";

// The questions of start-up, each answered (if at all) before the primary device attributes
// that end them (see AnswerCollector). Whether 24-bit colour is kept: one is set (the PC's
// brown) and the graphic rendition in force asked for (DECRQSS), then the default colours put
// back; not where a terminal passes a control string's text through (GNU screen prints it).
inline constexpr std::string_view kTrueColorQuestion = "\x1b[38;2;170;85;0m\x1bP$qm\x1b\\\x1b[0m";
// Which terminal it is: the secondary device attributes and XTVERSION.
inline constexpr std::string_view kIdentityQuestion = "\x1b[>c\x1b[>0q";
// How wide a box-drawing character is: one drawn at the start of the cursor's line (the
// shell's fresh line), the cursor's position asked for, then the two cells it may cover blanked
// again, so that nothing of the window is lost before it is cleared.
inline constexpr std::string_view kWidthQuestion = "\r\xe2\x94\x80\x1b[6n\r  \r";
// The primary device attributes, which every terminal answers.
inline constexpr std::string_view kAttributesQuestion = "\x1b[c";

// What a signal handler writes first: CAN cancels a sequence the signal may have cut in half,
// then the ordinary character set, default colours, wrap on and the cursor shown. Then it puts
// the cursor where the game's ending leaves it (SignalHandlers::endAt).
inline constexpr std::string_view kEmergencyReset = "\x18\x1b(B\x1b[0m\x1b[?7h\x1b[?25h";
// The same in the reading mode, whose lines end where the cursor is: no move, a line end.
inline constexpr std::string_view kEmergencyResetLines = "\x18\x1b[0m\x1b[?7h\x1b[?25h\r\n";

} // namespace sequences

// The terminal settings the game plays in, derived from the ones the terminal had: every key
// byte arrives at once, unechoed and untranslated, and reads never wait. Ctrl-C, Ctrl-Z and
// Ctrl-\ keep their usual meaning: the terminal driver still turns them into SIGINT, SIGTSTP
// and SIGQUIT.
termios rawModeOf(const termios& original);

// Puts the terminal into the game's state (raw mode, cursor hidden, wrap off, then a clean
// window) and, when it goes, back exactly as it was found. Every change is one step with its undo;
// the undos run in reverse order whichever way the program leaves (a normal end, an exception).
class TerminalSetup {
public:
    // `saved` is the terminal's original state (read once, before anything changed). With
    // `lines` (the reading mode, which writes lines of words rather than drawing), the cursor
    // stays shown, automatic wrap on and the window as it was: raw mode alone.
    TerminalSetup(int inFd, int outFd, const termios& saved, bool lines = false);
    ~TerminalSetup() = default;
    TerminalSetup(const TerminalSetup&) = delete;
    TerminalSetup& operator=(const TerminalSetup&) = delete;

    // Clears the window to draw on, as one more step (again after a stop); nothing undoes it.
    // Not at once: the width of a box-drawing character is asked first, so that a terminal
    // unfit for the game keeps the lines it showed.
    void clearWindow();
    // Makes every change again, after something (a suspend) has undone them behind our back.
    void reapply();
    // Loads a palette into the terminal (`load`) and gives its own back (`reset`) when it
    // goes, as one more step.
    void loadPalette(std::string_view load, std::string_view reset);

private:
    struct Step {
        std::function<void()> apply;
        std::function<void()> undo;
    };
    // The steps made so far; going, it undoes them in reverse (also when the constructor
    // fails half-way).
    struct Steps {
        Steps() = default;
        ~Steps();
        Steps(const Steps&) = delete;
        Steps& operator=(const Steps&) = delete;
        std::vector<Step> list;
    };
    // Applies a step and remembers its undo.
    void add(Step step);
    // A step that writes `on` now and `off` at the end.
    void addSequence(std::string_view on, std::string_view off);

    int inFd_;
    int outFd_;
    termios saved_;
    Steps steps_;
};

// While the game runs, standard error is the game's own screen: a library that warns there
// (a sound library finding no device, say) would scribble over it. This sends standard error
// to /dev/null for as long as it lives, but only when it is a terminal; a redirected standard
// error is left alone.
class StderrSilencer {
public:
    StderrSilencer();
    // Puts standard error back.
    ~StderrSilencer();
    StderrSilencer(const StderrSilencer&) = delete;
    StderrSilencer& operator=(const StderrSilencer&) = delete;

    // A duplicate of the real standard error while it is silenced; -1 otherwise.
    int savedFd() const { return saved_; }

private:
    int saved_ = -1;
};

} // namespace vantaborne
