#include "terminal/terminal_platform.hpp"

#include <algorithm>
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
    askForRoom();
    decoder_.awaitReplies(asked_);
    if (checkWidth_) {
        awaitWidth();
    }
    if (!ports_.lines && !(checkWidth_ && boxCharactersAreWide(answers_.answers()))) {
        setup_.clearWindow();
        cleared_ = true;
    }
    tellEnding();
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

Instant TerminalPlatform::steadyNow() {
    return std::chrono::duration_cast<Instant>(std::chrono::steady_clock::now().time_since_epoch());
}

Instant TerminalPlatform::now() {
    if (pausedAt_) {
        return *pausedAt_;
    }
    return steadyNow() - SignalHandlers::timeStopped() - noticeTime_;
}

bool TerminalPlatform::noticeUp() const {
    return screen_ && !fitsGame(size_) && !ports_.lines && cleared_;
}

void TerminalPlatform::followPause() {
    const bool up = noticeUp();
    if (up && !pausedAt_) {
        pausedAt_ = now();
    } else if (!up && pausedAt_) {
        // On from where the clock stood: the time since, stops included, is the notice's.
        noticeTime_ = steadyNow() - SignalHandlers::timeStopped() - *pausedAt_;
        pausedAt_.reset();
    }
}

void TerminalPlatform::askForRoom() {
    if (fitsGame(size_) || ports_.lines) {
        return;
    }
    // The standard window-size request (xterm's, which most emulators follow; the others
    // ignore it): at least 80 x 25, never smaller than the window already is. Only for a
    // screen of cells: the reading mode writes lines.
    writeAll(ports_.outFd, "\x1b[8;" + std::to_string(std::max(size_.rows, kRows)) + ";" +
                               std::to_string(std::max(size_.columns, kColumns)) + "t");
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
    return key;
}

TerminalPlatform::Settled TerminalPlatform::readInput() {
    std::uint8_t buffer[256];
    for (;;) {
        const ssize_t count = ::read(ports_.inFd, buffer, sizeof buffer);
        if (count > 0) {
            readSomething_ = true;
            decoder_.feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(count)),
                          steadyNow());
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
    decoder_.expire(steadyNow());
    while (const auto key = decoder_.next()) {
        keys_.push_back(*key);
    }
    return takeReplies();
}

TerminalPlatform::Settled TerminalPlatform::takeReplies() {
    // Up to the reply that settles something: what follows it may answer the question that
    // follows from it.
    Settled settled;
    while (!settled.answers && !settled.palette) {
        const auto reply = decoder_.nextReply();
        if (!reply) {
            break;
        }
        if (!answers_.settled()) {
            settled.answers = answers_.take(*reply);
        } else if (ownPalette_ && !ownPalette_->settled()) {
            settled.palette = ownPalette_->take(*reply);
        }
    }
    return settled;
}

void TerminalPlatform::readKeys() {
    for (Settled settled = readInput();; settled = takeReplies()) {
        if (settled.answers || answersToFollow_) {
            answersToFollow_ = false;
            decoder_.awaitReplies(false); // the answers are in: nothing more is to come
            followAnswers();
        } else if (settled.palette) {
            decoder_.awaitReplies(false);
            loadPalette(ownPalette_->restore());
        } else {
            break;
        }
    }
    if (noticeUp() && !keys_.empty() && !finished_) {
        // The notice offers Q alone: the game cannot be seen, and its clock stands still.
        const bool quit = std::any_of(keys_.begin(), keys_.end(), [](const Key& key) {
            return key == Key::character('q') || key == Key::character('Q');
        });
        keys_.clear();
        if (quit) {
            throw RunEnded(RunEnded::Reason::quit, "quit from the small-window notice");
        }
    }
}

void TerminalPlatform::awaitReplies(const std::function<bool()>& waiting,
                                    const std::function<void()>& read) {
    // Every terminal answers at once, though a busy machine may hold the answer back a while.
    const Instant deadline = steadyNow() + std::chrono::seconds(1);
    while (waiting()) {
        read();
        const Instant start = steadyNow();
        if (!waiting() || start >= deadline) {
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

void TerminalPlatform::awaitWidth() {
    awaitReplies([this] { return !answers_.answers().columnAfterGlyph && !answers_.settled(); },
                 [this] { answersToFollow_ = readInput().answers || answersToFollow_; });
}

void TerminalPlatform::followAnswers() {
    if (checkWidth_ && boxCharactersAreWide(answers_.answers())) {
        if (cleared_) {
            writeAll(ports_.outFd, sequences::kClearWindow); // what was drawn falls apart
        }
        screen_.reset(); // nothing to leave standing: the message comes where the cursor is
        throw RunEnded(
            RunEnded::Reason::unsuitable,
            "this terminal shows box-drawing characters two columns wide, so the game's "
            "screen would fall apart: set its ambiguous-width characters to narrow (xterm: "
            "without -cjk_width; mlterm: -a 1; VTE terminals: Ambiguous-width characters: "
            "Narrow) or start the game in another terminal");
    }
    const TerminalName before = terminal_.name;
    terminal_ = nameTerminal(terminal_.name, answers_.answers());
    const TerminalTraits& traits = traitsOf(terminal_.name);
    RenderStyle style = renderer_.style();
    style.blink = traits.blink != BlinkShown::steadyBackground;
    if (colorsAsked_) {
        switch (colorPlanOf(terminal_, answers_.answers())) {
        case ColorPlan::trueColor:
            style.depth = ColorDepth::trueColor;
            break;
        case ColorPlan::loadedPalette:
            // Its own colours first, to be set back at the end; then the PC's.
            writeAll(ports_.outFd, ownPaletteQuestion());
            ownPalette_.emplace();
            decoder_.awaitReplies(true);
            break;
        case ColorPlan::terminalPalette:
            break;
        }
    }
    if (style.depth != renderer_.style().depth || style.blink != renderer_.style().blink) {
        renderer_.restyle(style);
        present();
    } else if (noticeUp() && terminal_.name != before) {
        noticeShown_ = false; // the notice can now say how this terminal gets the rows
        present();
    }
}

void TerminalPlatform::loadPalette(const std::string& restore) {
    // The 16 colours drawn so far take the PC's values at once; the blocks are drawn again,
    // now as blanks on colours that are exact.
    signals_.paletteRestore(restore);
    setup_.loadPalette(loadPcPalette(), restore);
    RenderStyle style = renderer_.style();
    style.exactColors = true;
    renderer_.restyle(style);
    present();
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
        readSomething_ = false;
        readKeys();
        if (!keys_.empty() || (readSomething_ && noticeUp())) {
            return; // a key, or while paused anything that came (the caller looks again)
        }
        Instant start = steadyNow();
        // A held-back drawing goes out once its interval is up, or at once when this wait
        // lasts past that: no further step can come to join it.
        if (presentPending_ && (start >= *lastPresent_ + frameInterval_ || !deadline ||
                                *deadline - now() >= *lastPresent_ + frameInterval_ - start)) {
            present();
            start = steadyNow();
        }
        // While the notice is up the game's clock stands still: no deadline of its comes.
        const bool paused = noticeUp();
        if (!paused && deadline && now() >= *deadline) {
            return;
        }
        // Sleep until a byte arrives, a signal writes to the pipe, the deadline comes, a
        // cut-short escape sequence must be decided or a held-back drawing is due (all on the
        // steady clock).
        std::optional<Instant> until;
        if (!paused && deadline) {
            until = start + (*deadline - now());
        }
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
        if (paused) {
            return; // something happened: the caller looks again, and waits again if paused
        }
    }
}

void TerminalPlatform::awaitAnswers() {
    // Only a run that ends within moments of its start waits at all.
    awaitReplies(
        [this] {
            return answersToFollow_ ||
                   (asked_ && (!answers_.settled() || (ownPalette_ && !ownPalette_->settled())));
        },
        [this] { readKeys(); });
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
    bool resized = false;
    if (signals_.takeResized() || changed) {
        const WindowSize size = windowSizeOf(ports_.outFd);
        resized = size != size_;
        size_ = size;
    }
    if (!changed && !resized) {
        return;
    }
    if (resized) {
        askForRoom(); // again: the window may have been made smaller since
    }
    renderer_.invalidate();
    noticeShown_ = false;
    if (fitsGame(size_) && !ports_.lines && cleared_) {
        writeAll(ports_.outFd, sequences::kClearWindow);
    }
    followPause();
    tellEnding();
    present();
}

TerminalPlatform::~TerminalPlatform() {
    signals_.stopKeepingRawMode(); // the terminal is about to be given back
    finish();
}

TerminalPlatform::Ending TerminalPlatform::ending() const {
    if (!fitsGame(size_)) {
        return {{std::min(size_.rows, kRows), 1}, true};
    }
    if (size_.rows > kRows) {
        return {{kRows, 1}, true}; // the prompt on the row below the screen
    }
    // Exactly 25 rows (or a size the terminal does not tell): no line end, which would scroll.
    if (screen_ && cursor_.row >= 1 && cursor_.row < kRows) {
        bool blankBelow = true;
        for (int row = cursor_.row; row < kRows && blankBelow; ++row) {
            for (const Cell& cell : screen_->row(row)) {
                if (cell.character != 0 && cell.character != ' ' && cell.character != 255) {
                    blankBelow = false;
                    break;
                }
            }
        }
        if (blankBelow) {
            return {{cursor_.row, 1}, false};
        }
    }
    return {{kRows, 1}, false};
}

void TerminalPlatform::tellEnding() {
    if (!ports_.lines) {
        const Ending end = ending();
        signals_.endAt(end.cursor.row, end.lineEnd);
    }
}

bool TerminalPlatform::finish() {
    if (finished_) {
        return *finished_;
    }
    finished_ = true;
    try {
        awaitAnswers();
        if (!screen_ || !cleared_) {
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
    const Ending end = ending();
    std::string lineEnd;
    if (end.lineEnd) {
        lineEnd = std::string(sequences::kResetColors) + std::string(sequences::kLineEnd);
    }
    if (fitsGame(size_)) {
        writeAllNoThrow(ports_.outFd, renderer_.placeCursor(end.cursor) + lineEnd);
        return true;
    }
    writeAllNoThrow(ports_.outFd,
                    drawWithin(*screen_, end.cursor, size_, renderer_.style()) + lineEnd);
    finished_ = false;
    return false;
}

void TerminalPlatform::show(const ScreenBuffer& screen, CursorPosition cursor) {
    screen_ = screen;
    cursor_ = cursor;
    followSignals();
    followPause();
    tellEnding();
    if (animating_ && lastPresent_ && steadyNow() < *lastPresent_ + frameInterval_) {
        presentPending_ = true; // sent by the next wait once the interval is up
        return;
    }
    present();
}

void TerminalPlatform::present() {
    presentPending_ = false;
    lastPresent_ = steadyNow();
    if (!screen_ || !cleared_) {
        return;
    }
    if (!fitsGame(size_)) {
        if (!noticeShown_) {
            writeAll(ports_.outFd, tooSmallNotice(size_, smallWindowAdvice(terminal_, size_)));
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
    // The speaker keeps the steady clock.
    speaker().tone(hertz, start + (steadyNow() - now()), duration);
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
