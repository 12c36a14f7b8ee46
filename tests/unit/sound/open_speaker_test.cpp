// Which ways to the sound device the game tries, from its environment and the sound servers'
// sockets in the user's runtime folder.

#include "sound/open_speaker.hpp"
#include "sound/scoped_environment.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace vantaborne::sound {
namespace {

using testing::sound::ScopedEnvironment;

} // namespace

// For a failure's message.
void PrintTo(SoundWay way, std::ostream* out) {
    *out << (way == SoundWay::alsa ? "ALSA" : "SDL");
}

namespace {

// A runtime folder of the test's own, in which sockets can be made as a sound server makes
// them; removed with everything in it at the end.
class RuntimeFolder {
public:
    RuntimeFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("vantaborne-runtime-" + std::to_string(::getpid()) + "-" +
                 std::to_string(++made()))) {
        std::filesystem::create_directories(path_);
    }
    ~RuntimeFolder() {
        for (const int socket : sockets_) {
            ::close(socket);
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // A listening Unix socket at `name` within the folder.
    void listenAt(const std::string& name) {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socket, 0);
        sockets_.push_back(socket);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(file.string().size(), sizeof address.sun_path);
        file.string().copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(socket, 1), 0);
    }
    // A plain file at `name`, such as a server's left-over that is no socket.
    void fileAt(const std::string& name) {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "";
    }

private:
    static int& made() {
        static int count = 0;
        return count;
    }
    std::filesystem::path path_;
    std::vector<int> sockets_;
};

struct Case {
    const char* name;
    std::vector<ScopedEnvironment::Setting> environment;
    std::vector<std::string> sockets; // made in $XDG_RUNTIME_DIR
    std::vector<SoundWay> ways;
};

TEST(SoundWays, SdlIsTriedAfterAlsaOnlyWhereItCanReachWhatAlsaCouldNot) {
    using enum SoundWay;
    const Case cases[] = {
        // A machine without a sound server: ALSA reaches every card there is.
        {"nothing but ALSA", {}, {}, {alsa}},
        {"a PulseAudio server", {}, {"pulse/native"}, {alsa, sdl}},
        {"a PipeWire server", {}, {"pipewire-0"}, {alsa, sdl}},
        {"both servers", {}, {"pulse/native", "pipewire-0"}, {alsa, sdl}},
        {"a server elsewhere, named",
         {{"PULSE_SERVER", "tcp:sound.example:4713"}},
         {},
         {alsa, sdl}},
        {"a PipeWire server, named", {{"PIPEWIRE_REMOTE", "pipewire-1"}}, {}, {alsa, sdl}},
        {"an SDL driver named", {{"SDL_AUDIODRIVER", "disk"}}, {}, {alsa, sdl}},
        {"names left empty", {{"SDL_AUDIODRIVER", ""}, {"PULSE_SERVER", ""}}, {}, {alsa}},
        {"an unknown choice is no choice", {{"VANTABORNE_SOUND", "loud"}}, {}, {alsa}},
        {"SDL asked for", {{"VANTABORNE_SOUND", "sdl"}}, {}, {sdl}},
        {"ALSA asked for", {{"VANTABORNE_SOUND", "alsa"}}, {"pulse/native"}, {alsa}},
        {"sound turned off",
         {{"VANTABORNE_SOUND", "off"}, {"SDL_AUDIODRIVER", "disk"}},
         {"pipewire-0"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeFolder runtime;
        for (const std::string& socket : c.sockets) {
            runtime.listenAt(socket);
        }
        std::vector<ScopedEnvironment::Setting> settings{{"VANTABORNE_SOUND", std::nullopt},
                                                         {"SDL_AUDIODRIVER", std::nullopt},
                                                         {"PULSE_SERVER", std::nullopt},
                                                         {"PIPEWIRE_REMOTE", std::nullopt},
                                                         {"XDG_RUNTIME_DIR", runtime.path()}};
        settings.insert(settings.end(), c.environment.begin(), c.environment.end());
        const ScopedEnvironment environment(settings);
        EXPECT_EQ(waysToTry(soundSurroundings()), c.ways);
    }
}

TEST(SoundWays, OnlyASocketInTheRuntimeFolderIsASoundServer) {
    RuntimeFolder runtime;
    RuntimeFolder elsewhere;
    EXPECT_FALSE(soundServerSocketIn(runtime.path()));
    // A left-over file of a server that has gone, and a socket in another folder.
    runtime.fileAt("pulse/native");
    runtime.fileAt("pipewire-0");
    elsewhere.listenAt("pipewire-0");
    EXPECT_FALSE(soundServerSocketIn(runtime.path()));
    EXPECT_FALSE(soundServerSocketIn(runtime.path() / "missing"));
    EXPECT_TRUE(soundServerSocketIn(elsewhere.path()));
}

} // namespace
} // namespace vantaborne::sound
