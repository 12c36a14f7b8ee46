// Which speaker the game gets, and that getting it never writes on the game's terminal.

#include "platform/speaker.hpp"
#include "sound/alsa_config.hpp"
#include "sound/captured_standard_error.hpp"
#include "sound/open_speaker.hpp"
#include "sound/scoped_environment.hpp"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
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

} // namespace
} // namespace vantaborne::testing::sound
