#pragma once
// SDL2, loaded when the sound device is first opened rather than when the program starts. The
// library brings some fifty others with it (audio servers, X11, Wayland); loading them at
// start-up would cost tens of milliseconds before the title and megabytes of memory, and a
// game with sound turned off never needs them.

#include <SDL.h>

namespace vantaborne::sound {

// The few SDL calls the speaker makes.
struct SdlLibrary {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_GetError) getError;
    decltype(&SDL_OpenAudioDevice) openAudioDevice;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice;
    decltype(&SDL_LogSetOutputFunction) logSetOutputFunction;
};

// Loads SDL2 the first time and keeps it for the rest of the run (its audio thread may still
// be winding down when a device closes, so it is never unloaded). Throws SoundUnavailable when
// the library or one of its calls cannot be found.
const SdlLibrary& sdlLibrary();

} // namespace vantaborne::sound
