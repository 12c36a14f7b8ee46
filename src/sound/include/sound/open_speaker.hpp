#pragma once
// The speaker the game plays through: the sound device by the best way this machine has, or a
// silent speaker when there is none.

#include "platform/speaker.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

namespace vantaborne {

namespace sound {

// The sound device cannot be had: there is none, it is busy, it cannot be started, or its
// library does not load.
class SoundUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a speaker starts the thread that feeds its device. The real one is startThread; like
// std::thread it throws std::system_error when no thread can be had.
using ThreadStart = std::function<std::thread(std::function<void()> body)>;
// Runs `body` on a new std::thread.
std::thread startThread(std::function<void()> body);

// The ways to the sound device.
enum class SoundWay { alsa, sdl };

// What decides which ways are worth trying.
struct SoundSurroundings {
    std::string_view choice;     // VANTABORNE_SOUND: "off", "alsa", "sdl" or anything else
    bool sdlDriverNamed = false; // SDL_AUDIODRIVER is set: the player has told SDL where to play
    bool soundServer = false;    // a PulseAudio or PipeWire server is there for this user
};

// The ways to try, in order. "off" gives none, "alsa" or "sdl" that way alone. Otherwise ALSA,
// which is light and reaches a sound card (and, on desktops, the sound server through its
// plugins); then SDL only where it can reach what ALSA could not, a sound server or the driver
// the player named, since loading SDL and its fifty libraries elsewhere costs megabytes for
// nothing.
std::vector<SoundWay> waysToTry(const SoundSurroundings& surroundings);

// Whether a PulseAudio or PipeWire server listens in the user's runtime folder: a socket
// `pulse/native` or `pipewire-0` in `runtimeFolder`.
bool soundServerSocketIn(const std::filesystem::path& runtimeFolder);

// This process's surroundings, read from the environment: VANTABORNE_SOUND, SDL_AUDIODRIVER,
// and a sound server named by PULSE_SERVER or PIPEWIRE_REMOTE or found by its socket in
// $XDG_RUNTIME_DIR (or /run/user/<uid> where that is unset). The choice points into the
// environment and lasts until it changes.
SoundSurroundings soundSurroundings();

} // namespace sound

// The best speaker this machine has, by the ways waysToTry(soundSurroundings()) gives, or a
// silent one when none of them opens. Never throws for want of sound, a device that cannot be
// started included; writes nothing on standard error. `start` starts the ALSA speaker's thread.
std::unique_ptr<Speaker> openSpeakerWith(const sound::ThreadStart& start);
// openSpeakerWith the real thread start.
std::unique_ptr<Speaker> openSpeaker();

} // namespace vantaborne
