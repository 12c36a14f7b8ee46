#pragma once
// The speaker on the sound device, through SDL's audio (no window).
//
// Design: the game's thread only adds each tone to a schedule under a mutex and returns; SDL's
// audio thread calls back for every buffer and renders the schedule into it under the same
// mutex. Both hold the lock for microseconds, so the game never waits for the device. The
// schedule maps steady-clock instants to stream positions with a small fixed latency (see
// SampleClock), so tones keep to the game's clock however long the game runs.

#include "platform/speaker.hpp"
#include "sound/sdl_audio.hpp"
#include "sound/tone_schedule.hpp"

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace vantaborne::sound {

class SdlSpeaker final : public Speaker {
public:
    // Opens the sound device; throws SoundUnavailable when it cannot be had.
    SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    void tone(int hertz, Instant start, Instant duration) override;

private:
    // SDL's audio callback: fills `length` bytes of `stream` with the next samples.
    static void fill(void* self, Uint8* stream, int length);

    SdlAudioSubsystem audio_;
    std::mutex mutex_;
    std::optional<ToneSchedule> schedule_; // guarded by mutex_
    std::vector<std::int16_t> buffer_;     // used by the audio thread only
    std::optional<SdlAudioDevice> device_; // closed first, before what it calls into
};

} // namespace vantaborne::sound
