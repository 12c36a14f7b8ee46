#pragma once
// ALSA's library, loaded when the sound device is first opened rather than when the program
// starts. Unlike SDL it brings almost nothing else with it, so the game stays small.

#include <alsa/asoundlib.h>

namespace vantaborne::sound {

// The few ALSA calls the speaker makes.
struct AlsaLibrary {
    decltype(&snd_pcm_open) pcmOpen;
    decltype(&snd_pcm_close) pcmClose;
    decltype(&snd_pcm_set_params) pcmSetParams;
    decltype(&snd_pcm_get_params) pcmGetParams;
    decltype(&snd_pcm_writei) pcmWritei;
    decltype(&snd_pcm_recover) pcmRecover;
    decltype(&snd_strerror) strerror;
};

// Loads ALSA the first time, turns off the messages it prints on its own, and keeps it for the
// rest of the run. Throws SoundUnavailable when the library or one of its calls is missing.
const AlsaLibrary& alsaLibrary();

} // namespace vantaborne::sound
