#include "sound/alsa_speaker.hpp"

#include "sound/sound_unavailable.hpp"
#include "sound/stream_format.hpp"
#include "sound/stream_pacer.hpp"

#include <chrono>
#include <cstdint>
#include <vector>

namespace vantaborne::sound {

namespace {
Instant durationOf(int samples) {
    return Instant(static_cast<std::int64_t>(samples) * 1'000'000'000 / kStreamSampleRate);
}
} // namespace

AlsaSpeaker::AlsaSpeaker() : stream_(kStreamSampleRate), opened_(steadyNow()) {
    // The device's buffer is filled before any tone can be laid out, so that filling it does
    // not overtake one; an empty buffer takes its samples without waiting.
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(pcm_.bufferSamples()));
    stream_.fill(buffer);
    if (!pcm_.write(buffer)) {
        throw SoundUnavailable("the sound device takes no samples");
    }
    thread_ = std::thread([this] { play(); });
}

AlsaSpeaker::~AlsaSpeaker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AlsaSpeaker::tone(int hertz, Instant start, Instant duration) {
    stream_.add(hertz, start, duration);
}

void AlsaSpeaker::play() {
    try {
        std::vector<std::int16_t> buffer(static_cast<std::size_t>(pcm_.periodSamples()));
        // A device that does not wait for its samples is fed no further ahead than a real one
        // would take them: a full buffer and the period being written.
        StreamPacer pacer(kStreamSampleRate, opened_,
                          durationOf(pcm_.bufferSamples() + pcm_.periodSamples()));
        std::int64_t written = pcm_.bufferSamples();
        for (;;) {
            stream_.fill(buffer);
            const Instant began = steadyNow();
            if (!pcm_.write(buffer)) {
                return; // the device has gone: the game plays on in silence
            }
            written += static_cast<std::int64_t>(buffer.size());
            const Instant pause = pacer.pauseAfter(written, began, steadyNow());
            std::unique_lock lock(mutex_);
            if (wake_.wait_for(lock, pause, [this] { return stopping_; })) {
                return;
            }
        }
    } catch (...) {
        // Out of memory on the device's thread: silence rather than the end of the game.
    }
}

} // namespace vantaborne::sound
