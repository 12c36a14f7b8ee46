#include "sound/sdl_speaker.hpp"

#include "sound/stream_format.hpp"

#include <chrono>
#include <cstring>

namespace vantaborne::sound {

namespace {
// 10 ms buffers: a whole number of milliseconds, which SDL's devices that pace themselves by
// sleeping (such as its disk writer) keep exactly.
constexpr int kBufferSamples = 480;
constexpr Instant kLatency = std::chrono::milliseconds(20);
// A square wave is loud for its height; a fifth of full scale is comfortable.
constexpr double kAmplitude = 0.2;

Instant steadyNow() {
    return std::chrono::duration_cast<Instant>(std::chrono::steady_clock::now().time_since_epoch());
}
} // namespace

SdlSpeaker::SdlSpeaker() {
    SDL_AudioSpec wanted{};
    wanted.freq = kStreamSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &SdlSpeaker::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_.emplace(wanted, obtained);
    schedule_.emplace(obtained.freq, steadyNow(), kLatency, kAmplitude);
    device_->start();
}

void SdlSpeaker::tone(int hertz, Instant start, Instant duration) {
    const std::lock_guard lock(mutex_);
    schedule_->add(hertz, start, duration);
}

void SdlSpeaker::fill(void* self, Uint8* stream, int length) {
    auto& speaker = *static_cast<SdlSpeaker*>(self);
    std::vector<std::int16_t>& buffer = speaker.buffer_;
    buffer.resize(static_cast<std::size_t>(length) / sizeof(std::int16_t));
    {
        const std::lock_guard lock(speaker.mutex_);
        speaker.schedule_->render(buffer, steadyNow());
    }
    std::memcpy(stream, buffer.data(), buffer.size() * sizeof(std::int16_t));
}

} // namespace vantaborne::sound
