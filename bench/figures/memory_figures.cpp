// The game's peak memory through a whole game (all 100 questions answered, the name entered),
// side by side with what the sound library itself costs a program that plays a tone:
//
//   memory_figures [--machine-device] <game folder> <sdl_tone>
//
// Five programs run at the same time, each in its own pseudo-terminal: the game with its sound
// off, the game through ALSA, `aplay` playing a tone through ALSA, the game through SDL, and
// <sdl_tone> (bench/figures/sdl_tone.cpp, the least SDL program that plays one) through SDL.
// All of them play on the same device: a null device (ALSA's `null` plugin, given as the
// default in an `.asoundrc` of a temporary HOME), so that the figures are the same on a machine
// without a sound card; with --machine-device, the machine's own default device. SDL is sent
// to ALSA (SDL_AUDIODRIVER=alsa) to reach the same device.
//
// The figure is the peak resident memory (the kernel's high-water mark: VmHWM of the game at
// its high-score table, after the whole game; maxrss of the anchors when they end), the pages
// of the shared libraries each program maps included. A game whose sound did not open (no
// libasound or libSDL2 mapped at the end) is an error, not a figure.

#include "game_play.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using figures::EmulatedScreen;
using figures::PtySession;

namespace {

struct GameRun {
    const char* sound;   // VANTABORNE_SOUND
    const char* library; // the library that must be mapped at the end, or nullptr
    long peakKiB = 0;    // VmHWM at the high-score table
    int questions = 0;
    bool libraryMapped = false;
};

bool maps(pid_t pid, std::string_view library) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(library) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A game started at its title picture, with the screen it is read into.
struct StartedGame {
    std::unique_ptr<PtySession> session;
    EmulatedScreen screen;
    figures::Tally tally;
};

// Starts the game; returns once its title picture has been drawn.
std::unique_ptr<StartedGame>
startGame(const fs::path& folder, const std::vector<std::string>& environment, const GameRun& run) {
    PtySession::Options options;
    options.sound = run.sound;
    options.environment = environment;
    auto game = std::make_unique<StartedGame>();
    game->session = std::make_unique<PtySession>(folder / "vantaborne", folder, options);
    game->tally.add(game->screen, game->session->readUntilQuiet(300ms, 5s));
    return game;
}

// From the title to the high-score table, every question answered right.
void playWholeGame(StartedGame& started, GameRun& run) {
    PtySession& game = *started.session;
    EmulatedScreen& screen = started.screen;
    game.send(" ");
    figures::readUntil(
        game, screen, started.tally, [&] { return figures::rowHas(screen, 8, ">(P)lay Game"); },
        5s);
    game.send("\r");
    figures::readUntil(
        game, screen, started.tally, [&] { return figures::gameScreen(screen).promptShown(); }, 5s);
    run.questions =
        figures::playToHighScores(game, screen, started.tally, [](int) { return true; });
    run.peakKiB = game.statusKiB("VmHWM");
    run.libraryMapped = run.library == nullptr || maps(game.pid(), run.library);
}

// The peak memory of a program that ends by itself.
long anchorPeak(const std::vector<std::string>& command, const fs::path& folder,
                const std::vector<std::string>& environment) {
    PtySession::Options options;
    options.sound = nullptr;
    options.environment = environment;
    options.arguments.assign(command.begin() + 1, command.end());
    PtySession program(command[0], folder, options);
    program.readUntilQuiet(5s, 10s); // until it ends (or 10 s)
    return program.waitForExit();
}

// A 440 Hz square wave, 16-bit mono at 48,000 Hz, for `seconds`.
void writeTone(const fs::path& file, int seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(48000 * seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i * 440 * 2 / 48000) % 2 == 0 ? 8000 : -8000;
    }
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()),
               static_cast<std::streamsize>(samples.size() * sizeof samples[0]));
}

double mib(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

void row(const char* what, double value, const char* unit, const char* goal = "") {
    std::printf("%-62s %8.2f %-4s %s\n", what, value, unit, goal);
}

} // namespace

int main(int argc, char** argv) {
    bool machineDevice = false;
    int arg = 1;
    if (argc > arg && std::string_view(argv[arg]) == "--machine-device") {
        machineDevice = true;
        ++arg;
    }
    if (argc != arg + 2) {
        std::fprintf(stderr, "usage: %s [--machine-device] <game folder> <sdl_tone>\n", argv[0]);
        return 2;
    }
    const fs::path source = fs::absolute(argv[arg]);
    const fs::path sdlTone = fs::absolute(argv[arg + 1]);
    const fs::path scratch =
        fs::temp_directory_path() / ("vantaborne-memory-" + std::to_string(::getpid()));
    std::vector<std::string> environment;
    if (!machineDevice) {
        fs::create_directories(scratch / "home");
        std::ofstream(scratch / "home" / ".asoundrc") << "pcm.!default { type null }\n";
        environment.push_back("HOME=" + (scratch / "home").string());
    }
    std::vector<std::string> sdlEnvironment = environment;
    sdlEnvironment.emplace_back("SDL_AUDIODRIVER=alsa");
    const fs::path tone = scratch / "tone.raw";
    fs::create_directories(scratch);
    writeTone(tone, 2);

    // Each game in a folder of its own, so that their high-score files stay apart.
    GameRun runs[] = {{"off", nullptr}, {"alsa", "libasound.so"}, {"sdl", "libSDL2"}};
    // Started one after another, and only then played side by side: a program's start-up is
    // not measured here, and its fork is made while no other thread forks.
    std::vector<std::thread> players;
    std::vector<std::unique_ptr<StartedGame>> games;
    for (GameRun& run : runs) {
        const fs::path folder = scratch / run.sound;
        fs::copy(source, folder, fs::copy_options::recursive);
        games.push_back(startGame(
            folder, std::string_view(run.sound) == "sdl" ? sdlEnvironment : environment, run));
    }
    for (std::size_t k = 0; k < games.size(); ++k) {
        players.emplace_back([&, k] { playWholeGame(*games[k], runs[k]); });
    }
    const long aplayPeak = anchorPeak({"/usr/bin/aplay", "-q", "-t", "raw", "-f", "S16_LE", "-r",
                                       "48000", "-c", "1", tone.string()},
                                      scratch, environment);
    const long sdlPeak = anchorPeak({sdlTone.string()}, scratch, sdlEnvironment);
    for (std::thread& player : players) {
        player.join();
    }
    fs::remove_all(scratch);

    std::printf("device: %s\n", machineDevice ? "the machine's default" : "ALSA's null device");
    for (const GameRun& run : runs) {
        if (run.questions != 100 || !run.libraryMapped) {
            std::fprintf(stderr, "memory_figures: the game with sound %s %s\n", run.sound,
                         run.questions != 100 ? "did not ask all 100 questions"
                                              : "played without its sound library");
            return 1;
        }
    }
    row("whole game (100 questions), sound off: peak resident memory", mib(runs[0].peakKiB), "MiB",
        "goal < 4 MiB");
    row("whole game through ALSA: peak resident memory", mib(runs[1].peakKiB), "MiB");
    row("  aplay playing a tone on the same device", mib(aplayPeak), "MiB");
    row("  the game over aplay", mib(runs[1].peakKiB - aplayPeak), "MiB", "goal <= 1 MiB");
    row("whole game through SDL: peak resident memory", mib(runs[2].peakKiB), "MiB");
    row("  the least SDL program playing a tone (sdl_tone)", mib(sdlPeak), "MiB");
    row("  the game over sdl_tone", mib(runs[2].peakKiB - sdlPeak), "MiB", "goal <= 1 MiB");
    return aplayPeak > 0 && sdlPeak > 0 ? 0 : 1;
}
