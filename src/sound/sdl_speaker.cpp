#include "sound/sdl_speaker.hpp"

#include "sound/stream_format.hpp"

#include <cstring>

namespace vantaborne::sound {

namespace {
// 10 ms buffers: a whole number of milliseconds, which SDL's devices that pace themselves by
// sleeping (such as its disk writer) keep exactly.
constexpr int kBufferSamples = 480;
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
    stream_.emplace(obtained.freq);
    device_->start();
}

void SdlSpeaker::tone(int hertz, Instant start, Instant duration) {
    stream_->add(hertz, start, duration);
}

void SdlSpeaker::fill(void* self, Uint8* stream, int length) {
    auto& speaker = *static_cast<SdlSpeaker*>(self);
    std::vector<std::int16_t>& buffer = speaker.buffer_;
    buffer.resize(static_cast<std::size_t>(length) / sizeof(std::int16_t));
    speaker.stream_->fill(buffer);
    std::memcpy(stream, buffer.data(), buffer.size() * sizeof(std::int16_t));
}

} // namespace vantaborne::sound
