#include "platform/speaker.hpp"

namespace vantaborne {
// Placeholder until the sound device is connected.
std::unique_ptr<Speaker> openSpeaker() {
    return std::make_unique<SilentSpeaker>();
}
} // namespace vantaborne
