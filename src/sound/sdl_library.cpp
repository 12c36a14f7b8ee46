#include "sound/sdl_library.hpp"

#include "sound/sdl_audio.hpp"

#include <cstring>
#include <dlfcn.h>
#include <string>

namespace vantaborne::sound {
namespace {

// Finds one call of the library and gives it its type.
template <typename Function> void resolve(void* library, const char* name, Function& function) {
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) {
        throw SoundUnavailable(std::string("SDL2 has no ") + name);
    }
    std::memcpy(&function, &symbol, sizeof function);
}

SdlLibrary load() {
    void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = ::dlerror();
        throw SoundUnavailable(why != nullptr ? why : "SDL2 cannot be loaded");
    }
    SdlLibrary sdl{};
    resolve(library, "SDL_SetHint", sdl.setHint);
    resolve(library, "SDL_InitSubSystem", sdl.initSubSystem);
    resolve(library, "SDL_QuitSubSystem", sdl.quitSubSystem);
    resolve(library, "SDL_GetError", sdl.getError);
    resolve(library, "SDL_OpenAudioDevice", sdl.openAudioDevice);
    resolve(library, "SDL_CloseAudioDevice", sdl.closeAudioDevice);
    resolve(library, "SDL_PauseAudioDevice", sdl.pauseAudioDevice);
    resolve(library, "SDL_LogSetOutputFunction", sdl.logSetOutputFunction);
    return sdl;
}

} // namespace

const SdlLibrary& sdlLibrary() {
    // The process's one copy of the library; a failed load is tried again at the next open.
    static const SdlLibrary library = load();
    return library;
}

} // namespace vantaborne::sound
