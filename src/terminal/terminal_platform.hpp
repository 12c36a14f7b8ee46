#pragma once
// The game's platform on a real terminal: raw keys through the key decoder, the screen through
// the renderer, sleeping in poll() on the keyboard and the signal self-pipe, tones through the
// speaker. It owns the terminal while it lives and gives it back exactly as it found it.

#include "platform/platform.hpp"
#include "platform/speaker.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/renderer.hpp"
#include "terminal/signal_handlers.hpp"
#include "terminal/terminal_setup.hpp"
#include "terminal/wake_pipe.hpp"
#include "terminal/window_size.hpp"

#include <deque>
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
};

class TerminalPlatform final : public Platform {
public:
    // Takes over the terminal: throws std::system_error when `ports.inFd` is not a terminal.
    TerminalPlatform(TerminalPorts ports, std::unique_ptr<Speaker> speaker, ColorDepth depth);
    ~TerminalPlatform() override = default;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    Instant now() override;
    TimeOfDay timeOfDay() override;
    std::optional<Key> pollKey() override;
    void waitForKey(std::optional<Instant> deadline) override;
    void show(const ScreenBuffer& screen, CursorPosition cursor) override;
    void tone(int hertz, Instant start, Instant duration) override;
    void bell() override;
    Instant animationStep() const override;

private:
    // Reads every byte that has arrived into the decoder and collects the keys it completes.
    void readKeys();
    // Follows what the signal handlers have noted: a continue after a stop, a new size.
    void followSignals();
    // Brings the terminal up to date: the last screen shown, or the notice while the window is
    // too small.
    void present();

    TerminalPorts ports_;
    termios saved_;
    WakePipe wake_;
    SignalHandlers signals_;
    TerminalSetup setup_;
    Renderer renderer_;
    KeyDecoder decoder_;
    std::deque<Key> keys_;
    std::unique_ptr<Speaker> speaker_;

    WindowSize size_;
    bool noticeShown_ = false;
    std::optional<ScreenBuffer> screen_; // the last screen the game showed
    CursorPosition cursor_;
};

} // namespace vantaborne
