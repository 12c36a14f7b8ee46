#include "sound/alsa_library.hpp"

#include "sound/sound_unavailable.hpp"

#include <cstring>
#include <dlfcn.h>
#include <string>

namespace vantaborne::sound {
namespace {

// Finds one call of the library and gives it its type.
template <typename Function> void resolve(void* library, const char* name, Function& function) {
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) {
        throw SoundUnavailable(std::string("ALSA has no ") + name);
    }
    std::memcpy(&function, &symbol, sizeof function);
}

// ALSA's messages would land on the game's terminal.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

AlsaLibrary load() {
    void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = ::dlerror();
        throw SoundUnavailable(why != nullptr ? why : "ALSA cannot be loaded");
    }
    AlsaLibrary alsa{};
    resolve(library, "snd_pcm_open", alsa.pcmOpen);
    resolve(library, "snd_pcm_close", alsa.pcmClose);
    resolve(library, "snd_pcm_set_params", alsa.pcmSetParams);
    resolve(library, "snd_pcm_get_params", alsa.pcmGetParams);
    resolve(library, "snd_pcm_writei", alsa.pcmWritei);
    resolve(library, "snd_pcm_recover", alsa.pcmRecover);
    resolve(library, "snd_strerror", alsa.strerror);
    decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
    resolve(library, "snd_lib_error_set_handler", setErrorHandler);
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
