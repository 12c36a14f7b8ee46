#include "sound/sdl_library.hpp"

#include "sound/loaded_library.hpp"
#include "sound/sdl_audio.hpp"

namespace vantaborne::sound {
namespace {

SdlLibrary load() {
    void* library = loadLibrary("libSDL2-2.0.so.0", "SDL2");
    SdlLibrary sdl{};
    resolve(library, "SDL2", "SDL_SetHint", sdl.setHint);
    resolve(library, "SDL2", "SDL_InitSubSystem", sdl.initSubSystem);
    resolve(library, "SDL2", "SDL_QuitSubSystem", sdl.quitSubSystem);
    resolve(library, "SDL2", "SDL_GetError", sdl.getError);
    resolve(library, "SDL2", "SDL_OpenAudioDevice", sdl.openAudioDevice);
    resolve(library, "SDL2", "SDL_CloseAudioDevice", sdl.closeAudioDevice);
    resolve(library, "SDL2", "SDL_PauseAudioDevice", sdl.pauseAudioDevice);
    resolve(library, "SDL2", "SDL_LogSetOutputFunction", sdl.logSetOutputFunction);
    return sdl;
}

} // namespace

const SdlLibrary& sdlLibrary() {
    // The process's one copy of the library; a failed load is tried again at the next open.
    static const SdlLibrary library = load();
    return library;
}

} // namespace vantaborne::sound
