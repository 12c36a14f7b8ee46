#pragma once
// ALSA's "default" playback device, open for as long as this object lives: 16-bit mono
// samples at the stream's rate, with a short buffer.

#include <alsa/asoundlib.h>
#include <cstdint>
#include <span>

namespace vantaborne::sound {

class AlsaPcm {
public:
    // Opens the device; throws SoundUnavailable when it cannot be had.
    AlsaPcm();
    ~AlsaPcm();
    AlsaPcm(const AlsaPcm&) = delete;
    AlsaPcm& operator=(const AlsaPcm&) = delete;

    // The samples the device takes at a time, and the most it holds.
    int periodSamples() const { return period_; }
    int bufferSamples() const { return buffer_; }

    // Hands `samples` to the device, waiting while it has no room (at most about a period).
    // Recovers from an underrun; false when the device has failed for good.
    bool write(std::span<const std::int16_t> samples);

private:
    snd_pcm_t* pcm_ = nullptr;
    int period_ = 0;
    int buffer_ = 0;
};

} // namespace vantaborne::sound
