// The stream pacer against simulated devices on a simulated clock: the writer renders a buffer,
// writes it (a device may make it wait) and pauses as long as the pacer says.

#include "sound/tone_stream.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>

namespace vantaborne::sound {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr int kRate = 48000;
constexpr std::int64_t kBuffer = 240;       // 5 ms written at a time
constexpr std::int64_t kDeviceBuffer = 960; // 20 ms held by a device, filled at the start
constexpr Instant kSlack = milliseconds(25);
constexpr Instant kOpened = std::chrono::hours(900);

Instant durationOf(std::int64_t samples) {
    return Instant(samples * 1'000'000'000 / kRate);
}

// A device as the writer sees it. One that plays in real time plays at `speed` times the
// stream's rate, making a write wait for room in its buffer; one that does not (speed 0) takes
// every write at once, though every `slowEvery`-th write takes 2 ms.
struct Device {
    const char* name;
    double speed;
    int slowEvery;
};

// What a minute of writing came to.
struct Outcome {
    Instant mostAhead = Instant::min(); // the stream's end against the clock, after a pause
    Instant leastAhead = Instant::max();
    int underruns = 0;  // times a playing device ran dry
    double speed = 0.0; // the stream handed over against the clock
};

Outcome writeForAMinute(const Device& device) {
    StreamPacer pacer(kRate, kOpened, kSlack);
    Instant now = kOpened;
    std::int64_t written = kDeviceBuffer;
    Outcome outcome;
    const auto played = [&](Instant at) {
        return static_cast<std::int64_t>(static_cast<double>((at - kOpened).count()) * kRate *
                                         device.speed / 1e9);
    };
    for (int write = 1; now - kOpened < std::chrono::minutes(1); ++write) {
        const Instant began = now;
        if (device.speed > 0.0) {
            if (played(now) >= written) {
                ++outcome.underruns;
                written = played(now); // recovered: the device starts again
            }
            // Waits until the buffer has room for this write.
            while (written + kBuffer - played(now) > kDeviceBuffer) {
                now += microseconds(100);
            }
        } else if (device.slowEvery > 0 && write % device.slowEvery == 0) {
            now += milliseconds(2);
        }
        written += kBuffer;
        now += microseconds(20); // the write itself
        now += pacer.pauseAfter(written, began, now);
        if (device.speed == 0.0 && now - kOpened > milliseconds(100)) {
            const Instant ahead = kOpened + durationOf(written) - now;
            outcome.mostAhead = std::max(outcome.mostAhead, ahead);
            outcome.leastAhead = std::min(outcome.leastAhead, ahead);
        }
    }
    outcome.speed = static_cast<double>(durationOf(written).count()) /
                    static_cast<double>((now - kOpened).count());
    return outcome;
}

TEST(StreamPacer, HoldsBackOnlyADeviceThatTakesSamplesAtOnce) {
    const Device devices[] = {
        {"real-time device", 1.0, 0},
        {"real-time device 3% fast", 1.03, 0},
        {"real-time device 3% slow", 0.97, 0},
        {"file output", 0.0, 0},
        {"file output with slow writes", 0.0, 10},
    };
    for (const Device& device : devices) {
        SCOPED_TRACE(device.name);
        const Outcome outcome = writeForAMinute(device);
        EXPECT_EQ(outcome.underruns, 0);
        if (device.speed == 0.0) {
            // Fed at about the clock's pace: a slow write looks like a device that runs a
            // little fast, and may let the stream gain a little, never run free.
            EXPECT_NEAR(outcome.speed, 1.0, 0.02);
        }
        if (device.speed == 0.0 && device.slowEvery == 0) {
            // In step with the clock, up to the slack ahead.
            EXPECT_LE(outcome.mostAhead, kSlack);
            EXPECT_GE(outcome.leastAhead, kSlack - durationOf(kBuffer));
        }
    }
}

} // namespace
} // namespace vantaborne::sound
