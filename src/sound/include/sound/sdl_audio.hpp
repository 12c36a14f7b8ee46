#pragma once
// SDL's audio subsystem and one open audio device, each held for as long as its object lives.
// Both keep standard error quiet while they open and close.

#include "sound/sound_unavailable.hpp"

#include <SDL.h>

namespace vantaborne::sound {

class SdlAudioSubsystem {
public:
    SdlAudioSubsystem();
    ~SdlAudioSubsystem();
    SdlAudioSubsystem(const SdlAudioSubsystem&) = delete;
    SdlAudioSubsystem& operator=(const SdlAudioSubsystem&) = delete;
};

class SdlAudioDevice {
public:
    // Opens the default output device for `wanted`, allowing it another sample rate; the
    // device starts paused. `obtained` receives what the device really plays.
    SdlAudioDevice(const SDL_AudioSpec& wanted, SDL_AudioSpec& obtained);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts the device calling for samples.
    void start();

private:
    SDL_AudioDeviceID id_ = 0;
};

} // namespace vantaborne::sound
