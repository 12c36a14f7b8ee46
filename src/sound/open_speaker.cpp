#include "platform/speaker.hpp"
#include "sound/sdl_speaker.hpp"

#include <cstdlib>
#include <memory>
#include <string_view>

namespace vantaborne {

std::unique_ptr<Speaker> openSpeaker() {
    const char* setting = std::getenv("VANTABORNE_SOUND");
    if (setting != nullptr && std::string_view(setting) == "off") {
        return std::make_unique<SilentSpeaker>();
    }
    try {
        return std::make_unique<sound::SdlSpeaker>();
    } catch (const sound::SoundUnavailable&) {
        // No device, or a busy one: the game plays on in silence, with the same timing.
        return std::make_unique<SilentSpeaker>();
    }
}

} // namespace vantaborne
