#include "sound/open_speaker.hpp"

#include "sound/alsa_speaker.hpp"
#include "sound/sdl_speaker.hpp"

#include <cstdlib>
#include <string_view>

namespace vantaborne {

namespace {

// One way to the sound device, or nothing when it cannot be had.
template <typename Device> std::unique_ptr<Speaker> tryOpen() {
    try {
        return std::make_unique<Device>();
    } catch (const sound::SoundUnavailable&) {
        return nullptr;
    }
}

} // namespace

std::unique_ptr<Speaker> openSpeaker() {
    // VANTABORNE_SOUND: "off" for silence, "alsa" or "sdl" for that way only; otherwise ALSA
    // (light), then SDL (which knows more devices), then silence.
    const char* setting = std::getenv("VANTABORNE_SOUND");
    const std::string_view choice = setting != nullptr ? setting : "";
    if (choice == "off") {
        return std::make_unique<SilentSpeaker>();
    }
    std::unique_ptr<Speaker> speaker;
    if (choice != "sdl") {
        speaker = tryOpen<sound::AlsaSpeaker>();
    }
    if (speaker == nullptr && choice != "alsa") {
        speaker = tryOpen<sound::SdlSpeaker>();
    }
    if (speaker == nullptr) {
        // No device, or a busy one: the game plays on in silence, with the same timing.
        speaker = std::make_unique<SilentSpeaker>();
    }
    return speaker;
}

} // namespace vantaborne
