#include "sound/sdl_audio.hpp"

#include "sound/quiet_output.hpp"

namespace vantaborne::sound {

SdlAudioSubsystem::SdlAudioSubsystem() {
    const QuietStandardError quiet;
    // The terminal handles the signals; SDL must not take them over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    muteSoundLibraryMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw SoundUnavailable(SDL_GetError());
    }
    muteSoundLibraryMessages(); // again, now that SDL may have loaded ALSA
}

SdlAudioSubsystem::~SdlAudioSubsystem() {
    const QuietStandardError quiet;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioDevice::SdlAudioDevice(const SDL_AudioSpec& wanted, SDL_AudioSpec& obtained) {
    const QuietStandardError quiet;
    id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id_ == 0) {
        throw SoundUnavailable(SDL_GetError());
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    const QuietStandardError quiet;
    SDL_CloseAudioDevice(id_);
}

void SdlAudioDevice::start() {
    SDL_PauseAudioDevice(id_, 0);
}

} // namespace vantaborne::sound
