// The anchor of the game's memory with SDL: the least an SDL program that plays a tone takes.
// Opens SDL's default audio device (16-bit mono at 48,000 Hz, the game's stream), queues one
// second of a 440 Hz square wave and waits until it has been taken (three seconds at most).
// Exits 1 when SDL's audio or the device cannot be had.

#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <vector>

int main() {
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sdl_tone: %s\n", SDL_GetError());
        return 1;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 480;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        std::fprintf(stderr, "sdl_tone: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    std::vector<std::int16_t> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = (i * 440 * 2 / 48000) % 2 == 0 ? 8000 : -8000;
    }
    SDL_QueueAudio(device, tone.data(), static_cast<Uint32>(tone.size() * sizeof tone[0]));
    SDL_PauseAudioDevice(device, 0);
    for (int waited = 0; SDL_GetQueuedAudioSize(device) > 0 && waited < 3000; waited += 10) {
        SDL_Delay(10);
    }
    SDL_CloseAudioDevice(device);
    SDL_Quit();
    return 0;
}
