#pragma once
// A platform on the real steady clock with no keyboard and no screen, whose tones go to a
// speaker: the console then plays tones exactly as it does in the game. It keeps a list of the
// tones it passed on.

#include "platform/platform.hpp"
#include "platform/speaker.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace vantaborne::testing::sound {

// A tone as the console handed it over, when it did, and how far the device had played by
// then (in samples; -1 when nothing tells).
struct ToneCall {
    int hertz;
    Instant start;
    Instant duration;
    Instant handedOver;
    std::int64_t deviceAt = -1;
};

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
        const std::int64_t deviceAt = devicePosition ? devicePosition() : -1;
        const Instant handedOver = now();
        speaker_.tone(hertz, start, duration);
        calls_.push_back(ToneCall{hertz, start, duration, handedOver, deviceAt});
    }

    // How many samples the device has played so far, if it can tell.
    std::function<std::int64_t()> devicePosition;
    void bell() override {}
    Instant animationStep() const override { return Instant::zero(); }

    const std::vector<ToneCall>& calls() const { return calls_; }

private:
    Speaker& speaker_;
    std::vector<ToneCall> calls_;
};

} // namespace vantaborne::testing::sound
