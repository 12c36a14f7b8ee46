// Which speaker the game gets, and that getting it never writes on the game's terminal.

#include "platform/speaker.hpp"
#include "sound/captured_standard_error.hpp"
#include "sound/scoped_environment.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vantaborne::testing::sound {
namespace {

struct Case {
    const char* name;
    std::vector<ScopedEnvironment::Setting> environment;
    bool sounds;
};

TEST(OpenSpeaker, SoundsWhenItCanAndOtherwiseStaysSilentAndQuiet) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("vantaborne-open-" + std::to_string(::getpid()) + ".raw");
    const Case cases[] = {
        {"disk device", {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", file}}, true},
        {"sound turned off",
         {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", file}, {"VANTABORNE_SOUND", "off"}},
         false},
        // ALSA complains on standard error about a card that is not there.
        {"no such sound card", {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:97"}}, false},
        {"device that cannot be opened",
         {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/nonexistent/folder/x.raw"}},
         false},
        {"no sound system at all", {{"SDL_AUDIODRIVER", "nonexistent"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        std::vector<ScopedEnvironment::Setting> settings{{"VANTABORNE_SOUND", std::nullopt}};
        settings.insert(settings.end(), c.environment.begin(), c.environment.end());
        const ScopedEnvironment environment(settings);

        CapturedStandardError captured;
        {
            const std::unique_ptr<Speaker> speaker = openSpeaker();
            ASSERT_NE(speaker, nullptr);
            EXPECT_EQ(dynamic_cast<SilentSpeaker*>(speaker.get()) == nullptr, c.sounds);
        }
        // Standard error works again afterwards.
        std::fputs("after", stderr);
        EXPECT_EQ(captured.text(), "after");
        EXPECT_EQ(std::filesystem::exists(file), c.sounds);
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace vantaborne::testing::sound
