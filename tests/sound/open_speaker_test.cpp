// Which speaker the game gets, that getting it never writes on the game's terminal, and that
// a device which cannot be started leaves a silent game that plays on.

#include "console/console.hpp"
#include "platform/speaker.hpp"
#include "sound/alsa_config.hpp"
#include "sound/captured_standard_error.hpp"
#include "sound/game_tunes.hpp"
#include "sound/open_speaker.hpp"
#include "sound/real_time_platform.hpp"
#include "sound/scoped_environment.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace vantaborne::testing::sound {
namespace {

// Where the speaker's samples went.
enum class Heard { nowhere, alsa, sdl };

struct Case {
    const char* name;
    std::vector<ScopedEnvironment::Setting> environment;
    Heard heard;
};

TEST(OpenSpeaker, TriesAlsaThenSdlAndOtherwiseStaysSilentAndQuiet) {
    const auto temp = [](const char* what) {
        return std::filesystem::temp_directory_path() /
               ("vantaborne-open-" + std::string(what) + "-" + std::to_string(::getpid()) + ".raw");
    };
    const std::filesystem::path alsaFile = temp("alsa");
    const std::filesystem::path diskFile = temp("disk");
    const AlsaConfig alsaRecording = AlsaConfig::recordingTo(alsaFile);
    const AlsaConfig noCard = AlsaConfig::withoutCard();
    const ScopedEnvironment::Setting alsa{"ALSA_CONFIG_PATH", alsaRecording.path()};
    const ScopedEnvironment::Setting sdlDisk{"SDL_AUDIODRIVER", "disk"};
    const ScopedEnvironment::Setting sdlFile{"SDL_DISKAUDIOFILE", diskFile};

    const Case cases[] = {
        {"ALSA before SDL", {alsa, sdlDisk, sdlFile}, Heard::alsa},
        {"ALSA without its default device", {sdlDisk, sdlFile}, Heard::sdl},
        {"SDL asked for", {alsa, sdlDisk, sdlFile, {"VANTABORNE_SOUND", "sdl"}}, Heard::sdl},
        {"ALSA asked for but not there",
         {sdlDisk, sdlFile, {"VANTABORNE_SOUND", "alsa"}},
         Heard::nowhere},
        {"sound turned off", {alsa, sdlDisk, sdlFile, {"VANTABORNE_SOUND", "off"}}, Heard::nowhere},
        // ALSA complains on standard error about a card that is not there.
        {"no such sound card",
         {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:97"}},
         Heard::nowhere},
        {"device that cannot be opened",
         {sdlDisk, {"SDL_DISKAUDIOFILE", "/nonexistent/folder/x.raw"}},
         Heard::nowhere},
        {"no sound system at all", {{"SDL_AUDIODRIVER", "nonexistent"}}, Heard::nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(alsaFile);
        std::filesystem::remove(diskFile);
        // Whatever sound card this machine has, ALSA's default device is one that is not there
        // unless a case says otherwise.
        std::vector<ScopedEnvironment::Setting> settings{{"VANTABORNE_SOUND", std::nullopt},
                                                         {"ALSA_CONFIG_PATH", noCard.path()}};
        settings.insert(settings.end(), c.environment.begin(), c.environment.end());
        const ScopedEnvironment environment(settings);

        CapturedStandardError captured;
        {
            const std::unique_ptr<Speaker> speaker = openSpeaker();
            ASSERT_NE(speaker, nullptr);
            EXPECT_EQ(dynamic_cast<SilentSpeaker*>(speaker.get()) == nullptr,
                      c.heard != Heard::nowhere);
            // Long enough for either device to be handed its first buffers.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Standard error works again afterwards.
        std::fputs("after", stderr);
        EXPECT_EQ(captured.text(), "after");
        EXPECT_EQ(std::filesystem::exists(alsaFile), c.heard == Heard::alsa);
        EXPECT_EQ(std::filesystem::exists(diskFile), c.heard == Heard::sdl);
    }
    std::filesystem::remove(alsaFile);
    std::filesystem::remove(diskFile);
}

TEST(OpenSpeaker, ASoundThreadThatCannotStartLeavesASilentGameThatPlaysOn) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("vantaborne-open-unstarted-" + std::to_string(::getpid()) + ".raw");
    const AlsaConfig recording = AlsaConfig::recordingTo(file);
    // ALSA's device opens; nothing would send the game to SDL.
    const ScopedEnvironment environment({{"VANTABORNE_SOUND", std::nullopt},
                                         {"ALSA_CONFIG_PATH", recording.path()},
                                         {"SDL_AUDIODRIVER", std::nullopt},
                                         {"PULSE_SERVER", std::nullopt},
                                         {"PIPEWIRE_REMOTE", std::nullopt},
                                         {"XDG_RUNTIME_DIR", "/nonexistent/runtime"}});
    int starts = 0;
    // As std::thread fails when the process may have no more threads.
    const vantaborne::sound::ThreadStart noThread = [&](std::function<void()>) -> std::thread {
        ++starts;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };

    CapturedStandardError captured;
    {
        std::unique_ptr<Speaker> speaker;
        ASSERT_NO_THROW(speaker = openSpeakerWith(noThread));
        EXPECT_EQ(starts, 1);
        ASSERT_NE(dynamic_cast<SilentSpeaker*>(speaker.get()), nullptr);
        // The game plays on, its tunes taking their time as with sound.
        RealTimePlatform platform(*speaker);
        Console console(platform);
        const std::vector<ToneRequest> tune = missSweep();
        const auto began = std::chrono::steady_clock::now();
        playBackToBack(console, tune);
        ASSERT_EQ(platform.calls().size(), tune.size());
        const Instant last = platform.calls().back().start + platform.calls().back().duration;
        EXPECT_GE(std::chrono::steady_clock::now() - began,
                  last - platform.calls().front().start - platform.calls().back().duration);
    }
    // The device was let go: the next game opens it and is heard.
    std::filesystem::remove(file);
    {
        const std::unique_ptr<Speaker> speaker = openSpeaker();
        EXPECT_EQ(dynamic_cast<SilentSpeaker*>(speaker.get()), nullptr);
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(captured.text(), "");
    std::filesystem::remove(file);
}

} // namespace
} // namespace vantaborne::testing::sound
