#include "terminal/terminal_platform.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/ioctl.h>
#include <system_error>
#include <unistd.h>

namespace vantaborne {

namespace {

// The terminal's settings as they were before the game touched them.
termios readSettings(int fd) {
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        throw std::system_error(errno, std::generic_category(), "tcgetattr");
    }
    return settings;
}

// The size of the terminal on `fd`; 0 x 0 when the terminal does not say.
WindowSize windowSizeOf(int fd) {
    winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) {
        return {};
    }
    return {ws.ws_col, ws.ws_row};
}

// The time from `now` to `until` as poll() takes it; never negative.
timespec timeoutFrom(Instant now, Instant until) {
    const auto left = std::max(until - now, Instant::zero());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    return timespec{static_cast<time_t>(seconds.count()),
                    static_cast<long>((left - seconds).count())};
}

} // namespace

namespace {
TerminalProfile profileOf(std::optional<ColorDepth> depth) {
    TerminalProfile profile;
    profile.style.depth = depth.value_or(ColorDepth::ansi16);
    profile.colorsSettled = depth.has_value();
    return profile;
}
} // namespace

TerminalPlatform::TerminalPlatform(TerminalPorts ports, std::unique_ptr<Speaker> speaker,
                                   const TerminalProfile& profile)
    : ports_(ports), saved_(readSettings(ports.inFd)),
      signals_(TerminalRestore{ports.inFd, ports.outFd, saved_, ports.savedStderr, ports.lines},
               wake_.writeFd()),
      setup_(ports.inFd, ports.outFd, saved_, ports.lines),
      renderer_(profile.style), terminal_{profile.named}, speaker_(std::move(speaker)),
      size_(windowSizeOf(ports.outFd)) {
    // All in one write and without waiting: the answers come while the title is drawn.
    std::string questions;
    if (!profile.colorsSettled) {
        if (profile.askRendition) {
            questions += sequences::kTrueColorQuestion;
        }
        questions += sequences::kIdentityQuestion;
        colorsAsked_ = true;
    }
    if (profile.checkWidth) {
        questions += sequences::kWidthQuestion;
        checkWidth_ = true;
    }
    if (!questions.empty()) {
        questions += sequences::kAttributesQuestion;
        writeAll(ports_.outFd, questions);
        asked_ = true;
    }
    if (!fitsGame(size_) && !ports_.lines) {
        // The standard window-size request (xterm's, which most emulators follow; the others
        // ignore it): at least 80 x 25, never smaller than the window already is. Only for a
        // screen of cells: the reading mode writes lines.
        writeAll(ports_.outFd, "\x1b[8;" + std::to_string(std::max(size_.rows, kRows)) + ";" +
                                   std::to_string(std::max(size_.columns, kColumns)) + "t");
    }
    decoder_.awaitReplies(asked_);
    signals_.keepRawMode(rawModeOf(saved_));
}

TerminalPlatform::TerminalPlatform(TerminalPorts ports, SpeakerOpener openSpeaker,
                                   const TerminalProfile& profile)
    : TerminalPlatform(ports, std::unique_ptr<Speaker>(), profile) {
    openSpeaker_ = std::move(openSpeaker);
}

TerminalPlatform::TerminalPlatform(TerminalPorts ports, std::unique_ptr<Speaker> speaker,
                                   std::optional<ColorDepth> depth)
    : TerminalPlatform(ports, std::move(speaker), profileOf(depth)) {}

TerminalPlatform::TerminalPlatform(TerminalPorts ports, SpeakerOpener openSpeaker,
                                   std::optional<ColorDepth> depth)
    : TerminalPlatform(ports, std::move(openSpeaker), profileOf(depth)) {}

Speaker& TerminalPlatform::speaker() {
    if (!speaker_) {
        // The device's threads take none of the signals meant for the game's thread.
        const SignalsHeldForNewThreads held;
        speaker_ = openSpeaker_ ? openSpeaker_() : nullptr;
        if (!speaker_) {
            speaker_ = std::make_unique<SilentSpeaker>();
        }
    }
    return *speaker_;
}

Instant TerminalPlatform::now() {
    return std::chrono::duration_cast<Instant>(std::chrono::steady_clock::now().time_since_epoch());
}

TimeOfDay TerminalPlatform::timeOfDay() {
    timespec wall{};
    ::clock_gettime(CLOCK_REALTIME, &wall);
    std::tm local{};
    ::localtime_r(&wall.tv_sec, &local);
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec,
                     static_cast<int>(wall.tv_nsec / 10'000'000)};
}

std::optional<Key> TerminalPlatform::pollKey() {
    followSignals();
    if (keys_.empty()) {
        readKeys();
    }
    if (keys_.empty()) {
        return std::nullopt;
    }
    const Key key = keys_.front();
    keys_.pop_front();
    if (screen_ && !fitsGame(size_) && (key == Key::character('q') || key == Key::character('Q'))) {
        throw RunEnded(RunEnded::Reason::quit, "quit from the small-window notice");
    }
    return key;
}

void TerminalPlatform::readKeys() {
    std::uint8_t buffer[256];
    for (;;) {
        const ssize_t count = ::read(ports_.inFd, buffer, sizeof buffer);
        if (count > 0) {
            decoder_.feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(count)),
                          now());
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            throw RunEnded(RunEnded::Reason::lost,
                           std::string("cannot read the keyboard: ") + std::strerror(errno));
        }
        break; // nothing more has arrived
    }
    decoder_.expire(now());
    while (const auto key = decoder_.next()) {
        keys_.push_back(*key);
    }
    bool settledNow = false;
    while (const auto reply = decoder_.nextReply()) {
        settledNow = answers_.take(*reply) || settledNow;
    }
    if (settledNow) {
        decoder_.awaitReplies(false); // the answers are in: nothing more is to come
        followAnswers();
    }
}

void TerminalPlatform::followAnswers() {
    if (checkWidth_ && boxCharactersAreWide(answers_.answers())) {
        writeAll(ports_.outFd, sequences::kClearWindow);
        screen_.reset(); // nothing to leave standing: the message comes at the top
        throw RunEnded(
            RunEnded::Reason::unsuitable,
            "this terminal shows box-drawing characters two columns wide, so the game's "
            "screen would fall apart: set its ambiguous-width characters to narrow (xterm: "
            "without -cjk_width; mlterm: -a 1; VTE terminals: Ambiguous-width characters: "
            "Narrow) or start the game in another terminal");
    }
    terminal_ = nameTerminal(terminal_.name, answers_.answers());
    if (!colorsAsked_) {
        return;
    }
    switch (colorPlanOf(terminal_, answers_.answers())) {
    case ColorPlan::trueColor:
        if (renderer_.depth() != ColorDepth::trueColor) {
            renderer_.setDepth(ColorDepth::trueColor);
            present();
        }
        break;
    case ColorPlan::loadedPalette:
        // The 16 colours drawn so far take the PC's values at once: nothing to draw again.
        signals_.paletteLoaded(true);
        setup_.loadPalette(loadPcPalette(), sequences::kPaletteReset);
        break;
    case ColorPlan::terminalPalette:
        break;
    }
}

void TerminalPlatform::waitForKey(std::optional<Instant> deadline) {
    // A pause shorter than a frame is an animation step: the drawings between such pauses
    // may be joined. Any other drawing (after a wait for a key, a flush before the program
    // blocks elsewhere) goes out at once.
    animating_ = frameInterval_ > Instant::zero() && deadline && *deadline - now() < frameInterval_;
    if (!speaker_ && screen_) {
        speaker(); // the first screen is up and the game has a moment to spare
    }
    for (;;) {
        followSignals();
        readKeys();
        if (!keys_.empty()) {
            return;
        }
        Instant start = now();
        // A held-back drawing goes out once its interval is up, or at once when this wait
        // lasts past that: no further step can come to join it.
        if (presentPending_ && (start >= *lastPresent_ + frameInterval_ || !deadline ||
                                *deadline >= *lastPresent_ + frameInterval_)) {
            present();
            start = now();
        }
        if (deadline && start >= *deadline) {
            return;
        }
        // Sleep until a byte arrives, a signal writes to the pipe, the deadline comes, a
        // cut-short escape sequence must be decided or a held-back drawing is due.
        std::optional<Instant> until = deadline;
        if (presentPending_) {
            const Instant due = *lastPresent_ + frameInterval_;
            if (!until || due < *until) {
                until = due;
            }
        }
        if (const auto escape = decoder_.deadline(); escape && (!until || *escape < *until)) {
            until = escape;
        }
        pollfd watched[2] = {{ports_.inFd, POLLIN, 0}, {wake_.readFd(), POLLIN, 0}};
        timespec timeout{};
        if (until) {
            timeout = timeoutFrom(start, *until);
        }
        const int ready = ::ppoll(watched, 2, until ? &timeout : nullptr, nullptr);
        if (ready < 0 && errno != EINTR) {
            throw RunEnded(RunEnded::Reason::lost,
                           std::string("cannot wait for the keyboard: ") + std::strerror(errno));
        }
        if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            throw RunEnded(RunEnded::Reason::lost, "the terminal has hung up");
        }
        if (ready > 0 && watched[1].revents != 0) {
            wake_.drain();
        }
    }
}

void TerminalPlatform::awaitAnswers() {
    // Every terminal answers at once, though a busy machine may hold the answer back a while;
    // only a run that ends within moments of its start waits at all.
    const Instant deadline = now() + std::chrono::seconds(1);
    while (asked_ && !answers_.settled()) {
        readKeys();
        const Instant start = now();
        if (answers_.settled() || start >= deadline) {
            return;
        }
        pollfd watched{ports_.inFd, POLLIN, 0};
        const timespec timeout = timeoutFrom(start, deadline);
        if (::ppoll(&watched, 1, &timeout, nullptr) < 0 && errno != EINTR) {
            return;
        }
        if ((watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            return;
        }
    }
}

void TerminalPlatform::followSignals() {
    bool changed = false;
    if (signals_.takeResumed()) {
        // The terminal was given back for the stop; take it again and draw everything anew.
        try {
            setup_.reapply();
        } catch (const std::system_error& error) {
            throw RunEnded(RunEnded::Reason::lost,
                           std::string("cannot take the terminal again: ") + error.what());
        }
        changed = true;
    }
    if (signals_.takeResized() || changed) {
        const WindowSize size = windowSizeOf(ports_.outFd);
        changed = changed || size != size_;
        size_ = size;
    }
    if (!changed) {
        return;
    }
    renderer_.invalidate();
    noticeShown_ = false;
    if (fitsGame(size_) && !ports_.lines) {
        writeAll(ports_.outFd, sequences::kClearWindow);
    }
    present();
}

TerminalPlatform::~TerminalPlatform() {
    signals_.stopKeepingRawMode(); // the terminal is about to be given back
    finish();
}

bool TerminalPlatform::finish() {
    if (finished_) {
        return *finished_;
    }
    finished_ = true;
    try {
        awaitAnswers();
        if (!screen_) {
            return true;
        }
        followSignals(); // a size that changed since the last wait
        if (presentPending_) {
            present();
        }
    } catch (...) {
        // The terminal has gone: nothing more can be shown.
        finished_ = false;
        return false;
    }
    // The cursor at the start of the last row: the hand-back's line end then puts the shell's
    // prompt below the screen.
    const CursorPosition below{kRows, 1};
    if (fitsGame(size_)) {
        writeAllNoThrow(ports_.outFd, renderer_.placeCursor(below));
        return true;
    }
    writeAllNoThrow(ports_.outFd, drawWithin(*screen_, below, size_, renderer_.style()));
    finished_ = false;
    return false;
}

void TerminalPlatform::show(const ScreenBuffer& screen, CursorPosition cursor) {
    screen_ = screen;
    cursor_ = cursor;
    followSignals();
    if (animating_ && lastPresent_ && now() < *lastPresent_ + frameInterval_) {
        presentPending_ = true; // sent by the next wait once the interval is up
        return;
    }
    present();
}

void TerminalPlatform::present() {
    presentPending_ = false;
    lastPresent_ = now();
    if (!screen_) {
        return;
    }
    if (!fitsGame(size_)) {
        if (!noticeShown_) {
            writeAll(ports_.outFd, tooSmallNotice(size_));
            noticeShown_ = true;
        }
        return;
    }
    // The cursor is left where the drawing ended (it is never shown), unless that is the
    // bottom row: a line end there on the way out would scroll the last screen away.
    std::string bytes = renderer_.render(*screen_);
    if (renderer_.cursorOnBottomRow()) {
        bytes += renderer_.placeCursor(cursor_);
    }
    if (!bytes.empty()) {
        writeAll(ports_.outFd, bytes);
    }
}

void TerminalPlatform::tone(int hertz, Instant start, Instant duration) {
    speaker().tone(hertz, start, duration);
}

void TerminalPlatform::bell() {
    writeAll(ports_.outFd, sequences::kBell);
}

Instant TerminalPlatform::animationStep() const {
    return std::chrono::milliseconds(4);
}

void TerminalPlatform::holdEndingSignals() {
    held_.emplace();
}

void TerminalPlatform::releaseEndingSignals() {
    held_.reset();
}

} // namespace vantaborne
