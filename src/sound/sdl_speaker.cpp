#include "sound/sdl_speaker.hpp"

#include "loaded_library.hpp"
#include "sound/alsa_speaker.hpp"
#include "sound/open_speaker.hpp"
#include "sound/tone_stream.hpp"

#include <SDL.h>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace vantaborne::sound {

namespace {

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

// Loads SDL2 the first time and keeps it for the rest of the run (its audio thread may still
// be winding down when a device closes, so it is never unloaded). Throws SoundUnavailable when
// the library or one of its calls cannot be found; a failed load is tried again next time.
const SdlLibrary& sdlLibrary() {
    static const SdlLibrary library = load();
    return library;
}

// SDL's messages would land on the game's terminal.
void ignoreSdlMessage(void*, int, SDL_LogPriority, const char*) {}

// 10 ms buffers: a whole number of milliseconds, which SDL's devices that pace themselves by
// sleeping (such as its disk writer) keep exactly.
constexpr int kBufferSamples = 480;

// SDL's audio subsystem, started for as long as this object lives.
class SdlAudioSubsystem {
public:
    // Throws SoundUnavailable when SDL or its audio cannot be had.
    SdlAudioSubsystem() {
        const SdlLibrary& sdl = sdlLibrary();
        // The terminal handles the signals; SDL must not take them over.
        sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        sdl.logSetOutputFunction(ignoreSdlMessage, nullptr);
        if (sdl.initSubSystem(SDL_INIT_AUDIO) != 0) {
            throw SoundUnavailable(sdl.getError());
        }
        muteAlsaMessages(); // SDL may have loaded ALSA
    }
    ~SdlAudioSubsystem() { sdlLibrary().quitSubSystem(SDL_INIT_AUDIO); }
    SdlAudioSubsystem(const SdlAudioSubsystem&) = delete;
    SdlAudioSubsystem& operator=(const SdlAudioSubsystem&) = delete;
};

// One open audio device, for as long as this object lives.
class SdlAudioDevice {
public:
    // Opens the default output device for `wanted`, allowing it another sample rate; the
    // device starts paused. `obtained` receives what the device really plays. Throws
    // SoundUnavailable when there is no such device.
    SdlAudioDevice(const SDL_AudioSpec& wanted, SDL_AudioSpec& obtained)
        : id_(sdlLibrary().openAudioDevice(nullptr, 0, &wanted, &obtained,
                                           SDL_AUDIO_ALLOW_FREQUENCY_CHANGE)) {
        if (id_ == 0) {
            throw SoundUnavailable(sdlLibrary().getError());
        }
    }
    ~SdlAudioDevice() { sdlLibrary().closeAudioDevice(id_); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts the device calling for samples.
    void start() { sdlLibrary().pauseAudioDevice(id_, 0); }

private:
    SDL_AudioDeviceID id_;
};

} // namespace

struct SdlSpeaker::Device {
    // SDL's audio callback: fills `length` bytes of `stream` with the next samples.
    static void fill(void* self, Uint8* stream, int length) {
        auto& device = *static_cast<Device*>(self);
        std::vector<std::int16_t>& buffer = device.buffer;
        buffer.resize(static_cast<std::size_t>(length) / sizeof(std::int16_t));
        device.stream->fill(buffer);
        std::memcpy(stream, buffer.data(), buffer.size() * sizeof(std::int16_t));
    }

    SdlAudioSubsystem audio;
    std::optional<ToneStream> stream;
    std::vector<std::int16_t> buffer;    // used by the audio thread only
    std::optional<SdlAudioDevice> sound; // closed first, before what it calls into
};

SdlSpeaker::SdlSpeaker() : device_(std::make_unique<Device>()) {
    SDL_AudioSpec wanted{};
    wanted.freq = kStreamSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &Device::fill;
    wanted.userdata = device_.get();
    SDL_AudioSpec obtained{};
    device_->sound.emplace(wanted, obtained);
    device_->stream.emplace(obtained.freq);
    device_->sound->start();
}

SdlSpeaker::~SdlSpeaker() = default;

void SdlSpeaker::tone(int hertz, Instant start, Instant duration) {
    device_->stream->add(hertz, start, duration);
}

} // namespace vantaborne::sound
