#pragma once
// The speaker on ALSA's "default" device. A thread of its own renders the tone stream a period
// at a time and hands it to the device, whose blocking writes set the pace; the game's thread
// only adds tones to the stream and never waits for the device.

#include "platform/speaker.hpp"
#include "sound/alsa_pcm.hpp"
#include "sound/tone_stream.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vantaborne::sound {

class AlsaSpeaker final : public Speaker {
public:
    // Opens the device, fills its buffer and starts the thread; throws SoundUnavailable when
    // there is no device.
    AlsaSpeaker();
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
