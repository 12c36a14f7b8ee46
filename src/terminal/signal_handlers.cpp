#include "terminal/signal_handlers.hpp"

#include "terminal/terminal_setup.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <exception>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <time.h>
#include <unistd.h>

// Present only in sanitizer builds: a sanitizer that ends the program after a report calls
// back first, so the terminal is given back on that path too.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizers' own interface
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace vantaborne {

namespace {

constexpr int kFatalSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT,
                                 SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
constexpr int kWatchedSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<unsigned>::is_always_lock_free);
static_assert(std::atomic<long long>::is_always_lock_free);

// Process-wide by necessity: a signal handler can reach nothing else. Written only while no
// handler is installed, except the atomic flags.
struct SignalState {
    TerminalRestore restore;
    int wakeFd = -1;
    std::atomic<bool> armed{false};
    std::atomic<bool> restored{false};
    std::atomic<bool> resized{false};
    std::atomic<bool> resumed{false};
    std::atomic<unsigned> continues{0}; // SIGCONTs handled so far
    termios raw{};                      // the game's raw mode, written while keepRaw is false
    std::atomic<bool> keepRaw{false};
    std::atomic<bool> stopping{false}; // onStop is running: it takes raw mode back at its end
    // The palette's restore, kept in place of a string (a handler may read it at any moment):
    // its length is 0 while it is being written.
    char paletteRestore[SignalHandlers::kLongestPaletteRestore] = {};
    std::atomic<std::size_t> paletteRestoreLength{0};
    std::atomic<long long> stoppedNanoseconds{0}; // how long the program was stopped in all
    std::atomic<int> endRow{25};
    std::atomic<bool> endLineEnd{true};
    struct sigaction previous[NSIG] = {};
    bool installed[NSIG] = {};
    std::terminate_handler previousTerminate = nullptr;
};
SignalState state;

void wake() noexcept {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(state.wakeFd, &byte, 1);
}

// Puts the saved terminal settings back and writes the reset sequence. The shell may already
// have taken the terminal back (a stop reaches every process of the job, and the others stop
// at once): with SIGTTOU blocked the terminal still accepts both, where it would otherwise
// stop this process half-way.
void putTerminalBack() noexcept {
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &ttou, &before);
    ::tcsetattr(state.restore.inFd, TCSAFLUSH, &state.restore.saved);
    if (state.restore.lines) {
        writeAllNoThrow(state.restore.outFd, sequences::kEmergencyResetLines);
    } else {
        // The reset, then "ESC [ row H" and the line end where there is room for it, made here
        // from the atomics with no library call.
        char bytes[sequences::kEmergencyReset.size() + 16];
        std::size_t length = 0;
        for (const char c : sequences::kEmergencyReset) {
            bytes[length++] = c;
        }
        const int row = std::clamp(state.endRow.load(), 1, 99);
        bytes[length++] = '\x1b';
        bytes[length++] = '[';
        if (row >= 10) {
            bytes[length++] = static_cast<char>('0' + row / 10);
        }
        bytes[length++] = static_cast<char>('0' + row % 10);
        bytes[length++] = 'H';
        if (state.endLineEnd.load()) {
            bytes[length++] = '\r';
            bytes[length++] = '\n';
        }
        writeAllNoThrow(state.restore.outFd, std::string_view(bytes, length));
    }
    if (const std::size_t length = state.paletteRestoreLength.load(); length > 0) {
        writeAllNoThrow(state.restore.outFd, std::string_view(state.paletteRestore, length));
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Back into the game's raw mode at once, before the interrupted program goes on: a read of the
// keyboard that the signal broke into would otherwise wait for a whole line.
void retakeRawMode() noexcept {
    if (state.keepRaw.load() && !state.restored.load()) {
        ::tcsetattr(state.restore.inFd, TCSANOW, &state.raw);
    }
}

// The last words of a dying program: the terminal and standard error put back, once.
void restoreOnce() noexcept {
    if (!state.armed.load() || state.restored.exchange(true)) {
        return;
    }
    const int savedErrno = errno;
    putTerminalBack();
    if (state.restore.savedStderr >= 0) {
        ::dup2(state.restore.savedStderr, STDERR_FILENO);
    }
    errno = savedErrno;
}

void onFatalSignal(int signal, siginfo_t* info, void*) {
    restoreOnce();
    // A fault goes on to whatever handled it before (a sanitizer reports it there; otherwise
    // the default action): returning re-runs the faulting instruction, which faults again with
    // its true address. Every other signal ends the program by its default action, whoever
    // else wanted it, and is sent again to be delivered as soon as this handler returns.
    const bool isFault = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE;
    if (isFault) {
        ::sigaction(signal, &state.previous[signal], nullptr);
    } else {
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        ::sigaction(signal, &byDefault, nullptr);
    }
    if (!isFault || info == nullptr || info->si_code <= 0) {
        ::raise(signal);
    }
}

// Ctrl-Z: the terminal is put back, then the program stops as the default action would, unless
// a continue came after this stop. Under a storm of stops and continues the last one decides:
// the continues are counted while this runs (SIGCONT is let through at once, where a pending
// one would be discarded by the stop raised below), and the stop is a SIGTSTP of our own held
// pending until the last moment, which a continue sent meanwhile discards, as the system
// discards any pending stop. Only a continue sent within the instructions just before that
// SIGTSTP is raised can still be lost.
long long monotonicNanoseconds() noexcept {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

void onStop(int) {
    const int savedErrno = errno;
    const long long stoppedAt = monotonicNanoseconds();
    state.stopping.store(true);
    const unsigned continuesBefore = state.continues.load();
    sigset_t cont;
    sigemptyset(&cont);
    sigaddset(&cont, SIGCONT);
    sigset_t before;
    ::pthread_sigmask(SIG_UNBLOCK, &cont, &before);
    if (!state.restored.load()) {
        putTerminalBack();
    }
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct sigaction ours;
    ::sigaction(SIGTSTP, &byDefault, &ours);
    if (state.continues.load() == continuesBefore) {
        ::raise(SIGTSTP); // held pending: SIGTSTP is blocked while this handler runs
        if (state.continues.load() == continuesBefore) {
            sigset_t stop;
            sigemptyset(&stop);
            sigaddset(&stop, SIGTSTP);
            ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr); // stops here until continued
            ::pthread_sigmask(SIG_BLOCK, &stop, nullptr);
        } else {
            // A continue came just before the stop was raised: the stop must not outlive it.
            // Ignoring a signal discards it where it is pending; a SIGTSTP sent from now on
            // stays pending, since it is blocked here, and is handled once this one returns.
            struct sigaction ignore = byDefault;
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGTSTP, &ignore, nullptr);
        }
    }
    ::sigaction(SIGTSTP, &ours, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    // Stopped and continued, or put back for a stop that a continue overtook: either way the
    // program takes the terminal again.
    state.stopping.store(false);
    state.stoppedNanoseconds.fetch_add(monotonicNanoseconds() - stoppedAt);
    retakeRawMode();
    state.resumed.store(true);
    wake();
    errno = savedErrno;
}

void onContinue(int) {
    const int savedErrno = errno;
    state.continues.fetch_add(1);
    if (!state.stopping.load()) {
        retakeRawMode(); // within a stop, raw mode waits for its end: a stop may still follow
    }
    state.resumed.store(true);
    wake();
    errno = savedErrno;
}

void onResize(int) {
    const int savedErrno = errno;
    state.resized.store(true);
    wake();
    errno = savedErrno;
}

void onTerminate() {
    restoreOnce();
    if (state.previousTerminate != nullptr) {
        state.previousTerminate(); // tells what was thrown, then aborts
    }
    std::abort();
}

// Installs `handler` for `signal` unless the signal was being ignored.
void install(int signal, struct sigaction action) {
    struct sigaction previous;
    ::sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN && signal != SIGCONT && signal != SIGWINCH) {
        return;
    }
    // Every other signal we handle waits while one handler runs.
    sigemptyset(&action.sa_mask);
    for (const int other : kFatalSignals) {
        sigaddset(&action.sa_mask, other);
    }
    for (const int other : kWatchedSignals) {
        sigaddset(&action.sa_mask, other);
    }
    ::sigaction(signal, &action, &state.previous[signal]);
    state.installed[signal] = true;
}

// The signals a save holds back, and those that came while they were held.
constexpr std::array<int, 3> kHeldSignals = {SIGINT, SIGTERM, SIGHUP};

std::array<std::atomic<bool>, 3> caughtWhileHeld;

void noteHeldSignal(int signal) {
    for (std::size_t i = 0; i < kHeldSignals.size(); ++i) {
        if (kHeldSignals[i] == signal) {
            caughtWhileHeld[i].store(true);
        }
    }
}

} // namespace

WakePipe::WakePipe() {
    if (::pipe2(fds_, O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
}

WakePipe::~WakePipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void WakePipe::drain() const {
    char buffer[64];
    while (::read(fds_[0], buffer, sizeof buffer) > 0) {
    }
}

SignalHandlers::SignalHandlers(const TerminalRestore& restore, int wakeFd) {
    if (state.armed.load()) {
        throw std::logic_error("signal handlers are already installed");
    }
    state.restore = restore;
    state.wakeFd = wakeFd;
    state.restored.store(false);
    state.resized.store(false);
    state.resumed.store(false);
    state.paletteRestoreLength.store(0);
    state.stoppedNanoseconds.store(0);
    state.endRow.store(25);
    state.endLineEnd.store(true);
    state.armed.store(true);

    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
        // Left uninitialised: its pages cost no memory until a signal uses them.
        const std::size_t size =
            std::max<std::size_t>(static_cast<std::size_t>(SIGSTKSZ), std::size_t{64} * 1024);
        alternateStack_ = std::make_unique_for_overwrite<char[]>(size);
        stack_t ours{};
        ours.ss_sp = alternateStack_.get();
        ours.ss_size = size;
        if (::sigaltstack(&ours, nullptr) != 0) {
            alternateStack_.reset();
        }
    }

    struct sigaction fatal = {};
    fatal.sa_sigaction = onFatalSignal;
    fatal.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (const int signal : kFatalSignals) {
        install(signal, fatal);
    }
    struct sigaction watch = {};
    watch.sa_flags = SA_RESTART;
    watch.sa_handler = onStop;
    install(SIGTSTP, watch);
    watch.sa_handler = onContinue;
    install(SIGCONT, watch);
    watch.sa_handler = onResize;
    install(SIGWINCH, watch);
    state.previousTerminate = std::set_terminate(onTerminate);
    if (&__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(restoreOnce);
    }
}

SignalHandlers::~SignalHandlers() {
    std::set_terminate(state.previousTerminate);
    if (&__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(nullptr);
    }
    for (int signal = 1; signal < NSIG; ++signal) {
        if (state.installed[signal]) {
            ::sigaction(signal, &state.previous[signal], nullptr);
            state.installed[signal] = false;
        }
    }
    state.armed.store(false);
    state.keepRaw.store(false);
    if (alternateStack_) {
        stack_t none{};
        none.ss_flags = SS_DISABLE;
        ::sigaltstack(&none, nullptr);
    }
}

SignalsHeldForNewThreads::SignalsHeldForNewThreads() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kFatalSignals) {
        sigaddset(&held, signal);
    }
    for (const int signal : kWatchedSignals) {
        sigaddset(&held, signal);
    }
    // The faults stay deliverable: a thread that faults must still end the program at once.
    sigdelset(&held, SIGSEGV);
    sigdelset(&held, SIGBUS);
    sigdelset(&held, SIGFPE);
    sigdelset(&held, SIGABRT);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
}

SignalsHeldForNewThreads::~SignalsHeldForNewThreads() {
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void SignalHandlers::keepRawMode(const termios& raw) {
    state.keepRaw.store(false);
    state.raw = raw;
    state.keepRaw.store(true);
}

void SignalHandlers::stopKeepingRawMode() {
    state.keepRaw.store(false);
}

void SignalHandlers::paletteRestore(std::string_view bytes) {
    state.paletteRestoreLength.store(0);
    const std::size_t length = std::min(bytes.size(), kLongestPaletteRestore);
    std::copy_n(bytes.data(), length, state.paletteRestore);
    state.paletteRestoreLength.store(length);
}

void SignalHandlers::endAt(int row, bool lineEnd) {
    state.endRow.store(row);
    state.endLineEnd.store(lineEnd);
}

std::chrono::nanoseconds SignalHandlers::timeStopped() {
    return std::chrono::nanoseconds(state.stoppedNanoseconds.load());
}

bool SignalHandlers::takeResized() {
    return state.resized.exchange(false);
}

bool SignalHandlers::takeResumed() {
    return state.resumed.exchange(false);
}

SignalsHeldBack::SignalsHeldBack() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kHeldSignals) {
        sigaddset(&held, signal);
    }
    ::pthread_sigmask(SIG_BLOCK, &held, &previousMask_);
    struct sigaction noting = {};
    noting.sa_handler = noteHeldSignal;
    noting.sa_mask = held;
    for (std::size_t i = 0; i < kHeldSignals.size(); ++i) {
        caughtWhileHeld[i].store(false);
        ::sigaction(kHeldSignals[i], &noting, &previousActions_[i]);
    }
}

SignalsHeldBack::~SignalsHeldBack() {
    for (std::size_t i = 0; i < kHeldSignals.size(); ++i) {
        ::sigaction(kHeldSignals[i], &previousActions_[i], nullptr);
        if (caughtWhileHeld[i].exchange(false)) {
            ::raise(kHeldSignals[i]); // pending here until the mask below lets it in
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

} // namespace vantaborne
