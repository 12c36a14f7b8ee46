#pragma once
// The speaker on the sound device through SDL2's audio (no window), SDL being loaded at run
// time: SDL's audio thread calls back for every buffer, which is filled from the tone stream.
// SDL brings some fifty libraries with it (audio servers, X11, Wayland), so it is loaded only
// when this speaker is opened. SDL's own headers are needed only by the code behind this one.

#include "platform/speaker.hpp"

#include <memory>

namespace vantaborne::sound {

class SdlSpeaker final : public Speaker {
public:
    // Loads SDL the first time, starts its audio and opens the default output device; throws
    // SoundUnavailable when any of them cannot be had.
    SdlSpeaker();
    // Closes the device, then SDL's audio; SDL itself stays loaded.
    ~SdlSpeaker() override;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    void tone(int hertz, Instant start, Instant duration) override;

private:
    struct Device; // SDL's audio, the open device and the stream it plays
    std::unique_ptr<Device> device_;
};

} // namespace vantaborne::sound
