#include "sound/alsa_speaker.hpp"

#include "loaded_library.hpp"
#include "sound/open_speaker.hpp"

#include <algorithm>
#include <alsa/asoundlib.h>
#include <chrono>
#include <string>
#include <system_error>
#include <vector>

namespace vantaborne::sound {

namespace {

// The few ALSA calls the speaker makes.
struct AlsaLibrary {
    decltype(&snd_pcm_open) pcmOpen;
    decltype(&snd_pcm_close) pcmClose;
    decltype(&snd_pcm_set_params) pcmSetParams;
    decltype(&snd_pcm_get_params) pcmGetParams;
    decltype(&snd_pcm_writei) pcmWritei;
    decltype(&snd_pcm_recover) pcmRecover;
    decltype(&snd_strerror) strerror;
};

AlsaLibrary load() {
    void* library = loadLibrary("libasound.so.2", "ALSA");
    AlsaLibrary alsa{};
    resolve(library, "ALSA", "snd_pcm_open", alsa.pcmOpen);
    resolve(library, "ALSA", "snd_pcm_close", alsa.pcmClose);
    resolve(library, "ALSA", "snd_pcm_set_params", alsa.pcmSetParams);
    resolve(library, "ALSA", "snd_pcm_get_params", alsa.pcmGetParams);
    resolve(library, "ALSA", "snd_pcm_writei", alsa.pcmWritei);
    resolve(library, "ALSA", "snd_pcm_recover", alsa.pcmRecover);
    resolve(library, "ALSA", "snd_strerror", alsa.strerror);
    muteAlsaMessages();
    return alsa;
}

// Loads ALSA the first time and keeps it for the rest of the run. Throws SoundUnavailable
// when the library or one of its calls is missing; a failed load is tried again next time.
const AlsaLibrary& alsaLibrary() {
    static const AlsaLibrary library = load();
    return library;
}

// ALSA's messages would land on the game's terminal.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// The device's buffer: long enough to ride out a late wake-up of its thread, short enough that
// a tone is heard when the game means it.
constexpr unsigned kLatencyMicroseconds = 20000;
// Buffers of 2 to 10 ms whatever period the device settles on.
constexpr int kFewestSamples = kStreamSampleRate / 500;
constexpr int kMostSamples = kStreamSampleRate / 100;

Instant durationOf(int samples) {
    return Instant(static_cast<std::int64_t>(samples) * 1'000'000'000 / kStreamSampleRate);
}

} // namespace

void muteAlsaMessages() {
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (alsa == nullptr) {
        return;
    }
    if (void* symbol = ::dlsym(alsa, "snd_lib_error_set_handler")) {
        decltype(&snd_lib_error_set_handler) setHandler = nullptr;
        std::memcpy(&setHandler, &symbol, sizeof setHandler);
        setHandler(ignoreAlsaMessage);
    }
    ::dlclose(alsa);
}

AlsaPcm::AlsaPcm() {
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

AlsaSpeaker::AlsaSpeaker(const ThreadStart& start)
    : stream_(kStreamSampleRate), opened_(steadyNow()) {
    // The device's buffer is filled before any tone can be laid out, so that filling it does
    // not overtake one; an empty buffer takes its samples without waiting.
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(pcm_.bufferSamples()));
    stream_.fill(buffer);
    if (!pcm_.write(buffer)) {
        throw SoundUnavailable("the sound device takes no samples");
    }
    try {
        thread_ = start([this] { play(); });
    } catch (const std::system_error& error) {
        // No thread to be had (a limit on threads, say): the device closes, the game is silent.
        throw SoundUnavailable(std::string("the sound thread cannot start: ") + error.what());
    }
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
