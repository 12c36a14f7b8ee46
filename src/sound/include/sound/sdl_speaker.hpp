#pragma once
// The speaker on the sound device, through SDL's audio (no window): SDL's audio thread calls
// back for every buffer, which is filled from the tone stream.

#include "platform/speaker.hpp"
#include "sound/sdl_audio.hpp"
#include "sound/tone_stream.hpp"

#include <cstdint>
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
    std::optional<ToneStream> stream_;
    std::vector<std::int16_t> buffer_;     // used by the audio thread only
    std::optional<SdlAudioDevice> device_; // closed first, before what it calls into
};

} // namespace vantaborne::sound
