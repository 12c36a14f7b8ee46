#pragma once
// A platform on the real steady clock with no keyboard and no screen, whose tones go to a
// speaker: the console then plays tones exactly as it does in the game.

#include "platform/platform.hpp"
#include "platform/speaker.hpp"

#include <chrono>
#include <optional>
#include <thread>

namespace vantaborne::testing::sound {

class RealTimePlatform : public Platform {
public:
    explicit RealTimePlatform(Speaker& speaker) : speaker_(speaker) {}

    Instant now() override {
        return std::chrono::duration_cast<Instant>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    TimeOfDay timeOfDay() override { return {}; }
    std::optional<Key> pollKey() override { return std::nullopt; }
    void waitForKey(std::optional<Instant> deadline) override {
        // No key ever comes; a wait without a deadline would never end.
        const Instant until = deadline.value_or(now() + std::chrono::seconds(1));
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(until)));
    }
    void show(const ScreenBuffer&, CursorPosition) override {}
    void tone(int hertz, Instant start, Instant duration) override {
        speaker_.tone(hertz, start, duration);
    }
    void bell() override {}
    Instant animationStep() const override { return Instant::zero(); }

private:
    Speaker& speaker_;
};

} // namespace vantaborne::testing::sound
