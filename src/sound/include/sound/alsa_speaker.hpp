#pragma once
// The speaker on ALSA's "default" playback device, through the ALSA library loaded at run time
// (unlike SDL it brings almost nothing else with it, so the game stays small). ALSA's own
// headers are needed only by the code behind this one.

#include "platform/speaker.hpp"
#include "sound/open_speaker.hpp"
#include "sound/tone_stream.hpp"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

// ALSA's handle of an open device, as its own headers declare it.
typedef struct _snd_pcm snd_pcm_t; // NOLINT(bugprone-reserved-identifier): ALSA's own name

namespace vantaborne::sound {

// Turns off the messages ALSA prints on its own, for the rest of the run, if the library is
// loaded by now (by this game or by SDL); otherwise does nothing.
void muteAlsaMessages();

// ALSA's "default" playback device, open for as long as this object lives: 16-bit mono
// samples at the stream's rate, with a short buffer.
class AlsaPcm {
public:
    // Loads ALSA the first time and opens the device; throws SoundUnavailable when the library
    // or the device cannot be had.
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

// A thread of its own renders the tone stream a period at a time and hands it to the device,
// whose blocking writes set the pace; the game's thread only adds tones to the stream and never
// waits for the device.
class AlsaSpeaker final : public Speaker {
public:
    // Opens the device, fills its buffer and starts the thread through `start`; throws
    // SoundUnavailable when there is no device or the thread cannot be started.
    explicit AlsaSpeaker(const ThreadStart& start = startThread);
    // Stops the thread (within about a period) and closes the device.
    ~AlsaSpeaker() override;
    AlsaSpeaker(const AlsaSpeaker&) = delete;
    AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;

    void tone(int hertz, Instant start, Instant duration) override;

private:
    // The device's thread: fills and writes buffers until told to stop or the device fails.
    void play();

    AlsaPcm pcm_;
    ToneStream stream_;
    Instant opened_; // the stream's position 0
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false; // guarded by mutex_
    std::thread thread_;    // started last, joined first
};

} // namespace vantaborne::sound
