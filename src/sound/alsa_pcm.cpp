#include "sound/alsa_pcm.hpp"

#include "sound/alsa_library.hpp"
#include "sound/quiet_output.hpp"
#include "sound/sound_unavailable.hpp"
#include "sound/stream_format.hpp"

#include <algorithm>
#include <string>

namespace vantaborne::sound {

namespace {
// The device's buffer: long enough to ride out a late wake-up of its thread, short enough that
// a tone is heard when the game means it.
constexpr unsigned kLatencyMicroseconds = 20000;
// Buffers of 2 to 10 ms whatever period the device settles on.
constexpr int kFewestSamples = kStreamSampleRate / 500;
constexpr int kMostSamples = kStreamSampleRate / 100;
} // namespace

AlsaPcm::AlsaPcm() {
    const QuietStandardError quiet; // for what its plugins may print
    const AlsaLibrary& alsa = alsaLibrary();
    if (const int error = alsa.pcmOpen(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, 0); error < 0) {
        pcm_ = nullptr;
        throw SoundUnavailable(alsa.strerror(error));
    }
    // Resampling allowed: the device plays the stream's rate whatever the card's.
    int error = alsa.pcmSetParams(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                  kStreamSampleRate, 1, kLatencyMicroseconds);
    snd_pcm_uframes_t buffer = 0;
    snd_pcm_uframes_t period = 0;
    if (error >= 0) {
        error = alsa.pcmGetParams(pcm_, &buffer, &period);
    }
    if (error < 0) {
        const std::string why = alsa.strerror(error);
        alsa.pcmClose(pcm_);
        throw SoundUnavailable(why);
    }
    period_ = std::clamp(static_cast<int>(period), kFewestSamples, kMostSamples);
    buffer_ = std::max(static_cast<int>(buffer), period_);
}

AlsaPcm::~AlsaPcm() {
    const QuietStandardError quiet;
    alsaLibrary().pcmClose(pcm_);
}

bool AlsaPcm::write(std::span<const std::int16_t> samples) {
    const AlsaLibrary& alsa = alsaLibrary();
    while (!samples.empty()) {
        const snd_pcm_sframes_t written = alsa.pcmWritei(pcm_, samples.data(), samples.size());
        if (written < 0) {
            // An underrun (the thread was late) or a suspended device: start again.
            if (alsa.pcmRecover(pcm_, static_cast<int>(written), 1) < 0) {
                return false;
            }
            continue;
        }
        samples = samples.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace vantaborne::sound
