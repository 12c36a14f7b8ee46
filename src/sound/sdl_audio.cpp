#include "sound/sdl_audio.hpp"

#include "sound/quiet_output.hpp"
#include "sound/sdl_library.hpp"

namespace vantaborne::sound {

SdlAudioSubsystem::SdlAudioSubsystem() {
    const QuietStandardError quiet;
    const SdlLibrary& sdl = sdlLibrary();
    // The terminal handles the signals; SDL must not take them over.
    sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    muteSoundLibraryMessages();
    if (sdl.initSubSystem(SDL_INIT_AUDIO) != 0) {
        throw SoundUnavailable(sdl.getError());
    }
    muteSoundLibraryMessages(); // again, now that SDL may have loaded ALSA
}

SdlAudioSubsystem::~SdlAudioSubsystem() {
    const QuietStandardError quiet;
    sdlLibrary().quitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioDevice::SdlAudioDevice(const SDL_AudioSpec& wanted, SDL_AudioSpec& obtained) {
    const QuietStandardError quiet;
    id_ = sdlLibrary().openAudioDevice(nullptr, 0, &wanted, &obtained,
                                       SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id_ == 0) {
        throw SoundUnavailable(sdlLibrary().getError());
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    const QuietStandardError quiet;
    sdlLibrary().closeAudioDevice(id_);
}

void SdlAudioDevice::start() {
    sdlLibrary().pauseAudioDevice(id_, 0);
}

} // namespace vantaborne::sound
