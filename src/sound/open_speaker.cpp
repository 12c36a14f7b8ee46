/*
 * Picks the speaker the game plays through. The environment and the sound server's sockets are
 * read into a SoundSurroundings, which waysToTry turns into an ordered list of ways;
 * openSpeakerWith tries them in turn and keeps the first that opens. When the list is empty or
 * runs out, the caller gets a SilentSpeaker, so the result is never null.
 */
#include "sound/open_speaker.hpp"

#include "sound/alsa_speaker.hpp"
#include "sound/sdl_speaker.hpp"

#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace vantaborne {

namespace sound {

std::thread startThread(std::function<void()> body) {
    return std::thread(std::move(body));
}

std::vector<SoundWay> waysToTry(const SoundSurroundings& surroundings) {
    if (surroundings.choice == "off") {
        return {};
    }
    if (surroundings.choice == "alsa") {
        return {SoundWay::alsa};
    }
    if (surroundings.choice == "sdl") {
        return {SoundWay::sdl};
    }
    // An unset or unrecognised choice also ends up here; ALSA goes first, so SDL is loaded only if
    // ALSA cannot be had.
    if (surroundings.sdlDriverNamed || surroundings.soundServer) {
        return {SoundWay::alsa, SoundWay::sdl};
    }
    return {SoundWay::alsa};
}

// The error_code overloads make a missing or unreadable folder count as no socket instead of
// throwing.
bool soundServerSocketIn(const std::filesystem::path& runtimeFolder) {
    std::error_code ignored;
    return std::filesystem::is_socket(runtimeFolder / "pulse" / "native", ignored) ||
           std::filesystem::is_socket(runtimeFolder / "pipewire-0", ignored);
}

namespace {

// A variable set to nothing counts as unset.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Where the user's sound server keeps its socket.
std::filesystem::path runtimeFolder() {
    if (const char* folder = std::getenv("XDG_RUNTIME_DIR"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    // User 1000, for example, gets /run/user/1000.
    return "/run/user/" + std::to_string(::getuid());
}

} // namespace

SoundSurroundings soundSurroundings() {
    const char* choice = std::getenv("VANTABORNE_SOUND");
    return SoundSurroundings{
        choice != nullptr ? choice : "",
        isSet("SDL_AUDIODRIVER"),
        isSet("PULSE_SERVER") || isSet("PIPEWIRE_REMOTE") || soundServerSocketIn(runtimeFolder()),
    };
}

} // namespace sound

namespace {

// One way to the sound device, or nothing when it cannot be had.
std::unique_ptr<Speaker> tryOpen(sound::SoundWay way, const sound::ThreadStart& start) {
    try {
        if (way == sound::SoundWay::alsa) {
            return std::make_unique<sound::AlsaSpeaker>(start);
        }
        return std::make_unique<sound::SdlSpeaker>();
    } catch (const sound::SoundUnavailable&) {
        // Null sends openSpeakerWith on to the next way; any other kind of exception passes
        // through to its caller.
        return nullptr;
    }
}

} // namespace

std::unique_ptr<Speaker> openSpeakerWith(const sound::ThreadStart& start) {
    for (const sound::SoundWay way : sound::waysToTry(sound::soundSurroundings())) {
        if (std::unique_ptr<Speaker> speaker = tryOpen(way, start)) {
            return speaker;
        }
    }
    // No device, or a busy one: the game plays on in silence, with the same timing.
    return std::make_unique<SilentSpeaker>();
}

// The thread starter reaches only the ALSA speaker, as SDL runs its own audio thread.
std::unique_ptr<Speaker> openSpeaker() {
    return openSpeakerWith(sound::startThread);
}

} // namespace vantaborne
