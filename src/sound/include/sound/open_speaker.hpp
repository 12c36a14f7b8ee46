#pragma once
// The speaker the game plays through: the sound device by the best way this machine has, or a
// silent speaker when there is none.

#include "platform/speaker.hpp"

#include <memory>
#include <stdexcept>

namespace vantaborne {

namespace sound {

// The sound device cannot be had: there is none, it is busy, or its library does not load.
class SoundUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace sound

// The best speaker this machine has: the sound device through ALSA or else SDL, or a silent
// one when there is none, it is busy, or VANTABORNE_SOUND=off. VANTABORNE_SOUND=alsa or sdl
// tries that way only. Never throws for want of sound; writes nothing on standard error.
std::unique_ptr<Speaker> openSpeaker();

} // namespace vantaborne
