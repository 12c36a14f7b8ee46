#include "sound/alsa_library.hpp"

#include "sound/loaded_library.hpp"
#include "sound/sound_unavailable.hpp"

namespace vantaborne::sound {
namespace {

// ALSA's messages would land on the game's terminal.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

AlsaLibrary load() {
    void* library = loadLibrary("libasound.so.2", "ALSA");
    AlsaLibrary alsa{};
    resolve(library, "ALSA", "snd_pcm_open", alsa.pcmOpen);
    resolve(library, "ALSA", "snd_pcm_close", alsa.pcmClose);
    resolve(library, "ALSA", "snd_pcm_set_params", alsa.pcmSetParams);
    resolve(library, "ALSA", "snd_pcm_get_params", alsa.pcmGetParams);
    resolve(library, "ALSA", "snd_pcm_writei", alsa.pcmWritei);
    resolve(library, "ALSA", "snd_pcm_recover", alsa.pcmRecover);
    resolve(library, "ALSA", "snd_strerror", alsa.strerror);
    decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
    resolve(library, "ALSA", "snd_lib_error_set_handler", setErrorHandler);
    setErrorHandler(ignoreAlsaMessage);
    return alsa;
}

} // namespace

const AlsaLibrary& alsaLibrary() {
    // The process's one copy of the library; a failed load is tried again at the next open.
    static const AlsaLibrary library = load();
    return library;
}

} // namespace vantaborne::sound
