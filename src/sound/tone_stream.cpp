#include "sound/tone_stream.hpp"

#include <chrono>

namespace vantaborne::sound {

namespace {
// Room for the device's next request after a tone is handed over.
constexpr Instant kLatency = std::chrono::milliseconds(20);
// A square wave is loud for its height; a fifth of full scale is comfortable.
constexpr double kAmplitude = 0.2;
} // namespace

Instant steadyNow() {
    return std::chrono::duration_cast<Instant>(std::chrono::steady_clock::now().time_since_epoch());
}

ToneStream::ToneStream(int sampleRate) : schedule_(sampleRate, steadyNow(), kLatency, kAmplitude) {}

void ToneStream::add(int hertz, Instant start, Instant duration) {
    const std::lock_guard lock(mutex_);
    schedule_.add(hertz, start, duration);
}

void ToneStream::fill(std::span<std::int16_t> out) {
    const std::lock_guard lock(mutex_);
    schedule_.render(out, steadyNow());
}

} // namespace vantaborne::sound
