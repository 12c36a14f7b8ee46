#pragma once
// The signals a terminal game must answer. Fatal ones (SIGINT from Ctrl-C, SIGTERM, SIGHUP,
// SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE) and std::terminate put the terminal back with
// async-signal-safe calls only, once, and then let the signal do what it did before.
// SIGTSTP (Ctrl-Z) puts the terminal back and stops; SIGCONT and SIGWINCH only raise a flag
// and wake the sleeping program, which re-enters raw mode, repaints or follows the size.
// The handlers wake it through a self-pipe that its poll() watches.
// Under any storm of SIGTSTP and SIGCONT the last one decides: after a last SIGCONT the
// program runs and takes the terminal again, after a last SIGTSTP it is stopped with the
// terminal put back.

#include <array>
#include <chrono>
#include <csignal>
#include <memory>
#include <string_view>
#include <termios.h>
#include <vector>

namespace vantaborne {

// A self-pipe: a signal handler writes a byte so that a sleeping poll() wakes up at once.
class WakePipe {
public:
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    // The end to poll for reading.
    int readFd() const { return fds_[0]; }
    // The end a signal handler writes to (non-blocking).
    int writeFd() const { return fds_[1]; }
    // Empties the pipe after a wake-up.
    void drain() const;

private:
    int fds_[2] = {-1, -1};
};

// What putting the terminal back needs, fixed before any handler is installed.
struct TerminalRestore {
    int inFd = 0;
    int outFd = 1;
    termios saved{};
    // Where standard error really goes while it is silenced, to be put back; -1: not silenced.
    int savedStderr = -1;
    // The reading mode's lines, not a screen of cells: the cursor stays where they end.
    bool lines = false;
};

// While it lives, the calling thread holds back the signals the handlers answer (faults
// aside), so that a thread started meanwhile (a sound device's) inherits that and every such
// signal reaches the game's own thread, never one that runs beside it.
class SignalsHeldForNewThreads {
public:
    SignalsHeldForNewThreads();
    ~SignalsHeldForNewThreads();
    SignalsHeldForNewThreads(const SignalsHeldForNewThreads&) = delete;
    SignalsHeldForNewThreads& operator=(const SignalsHeldForNewThreads&) = delete;

private:
    sigset_t before_;
};

class SignalHandlers {
public:
    // Installs the handlers. Signals that were ignored when the program started stay ignored.
    // Only one instance may exist at a time.
    SignalHandlers(const TerminalRestore& restore, int wakeFd);
    // Puts the previous handlers back.
    ~SignalHandlers();
    SignalHandlers(const SignalHandlers&) = delete;
    SignalHandlers& operator=(const SignalHandlers&) = delete;

    // From now on every continue puts the terminal into `raw` at once, before the interrupted
    // program goes on (a read of the keyboard would otherwise wait for a whole line in the
    // shell's mode), until stopKeepingRawMode(), which comes before the terminal is given back.
    void keepRawMode(const termios& raw);
    void stopKeepingRawMode();

    // The bytes that give the terminal its own palette back, once the game has loaded its own
    // (empty: none loaded), made ready here so that a handler only writes them. At most
    // kLongestPaletteRestore bytes; anything longer is cut.
    static constexpr std::size_t kLongestPaletteRestore = 1024;
    void paletteRestore(std::string_view bytes);
    // Where putting the terminal back leaves the cursor: the start of `row` (1 to 25), and a
    // line end after it or not (none in a window of exactly 25 rows, where it would scroll the
    // last screen).
    void endAt(int row, bool lineEnd);
    // How long the program has been stopped (SIGTSTP until continued) since the handlers were
    // installed.
    static std::chrono::nanoseconds timeStopped();
    // Whether the window has changed size since the last call.
    bool takeResized();
    // Whether the program has been continued after a stop since the last call.
    bool takeResumed();

private:
    // A stack of their own for the fatal handlers, so that even a stack overflow gives the
    // terminal back; none when one was already in place.
    std::unique_ptr<char[]> alternateStack_;
};

// Holds SIGINT, SIGTERM and SIGHUP back for as long as it lives, and then lets the ones that
// came meanwhile take effect, each as it would have (the handlers above, or the default). The
// signals are blocked in this thread; one that another thread (the sound's) would take is
// caught by a handler that only notes it, and raised again here. The terminal platform holds
// its ending signals with it.
class SignalsHeldBack {
public:
    SignalsHeldBack();
    ~SignalsHeldBack();
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

private:
    sigset_t previousMask_{};
    std::array<struct sigaction, 3> previousActions_{};
};

} // namespace vantaborne
