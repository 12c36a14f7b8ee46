// Plays one of the game's tunes through the speaker the game would get, for listening:
//   play_tones countdown|miss|fanfare
// With VANTABORNE_SOUND=sdl, SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=file the samples go to
// that file instead.

#include "console/console.hpp"
#include "platform/speaker.hpp"
#include "sound/game_tunes.hpp"
#include "sound/open_speaker.hpp"
#include "sound/real_time_platform.hpp"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

int main(int argc, char** argv) {
    using namespace vantaborne;
    using namespace vantaborne::testing::sound;
    const std::string_view tune = argc > 1 ? argv[1] : "";
    if (tune != "countdown" && tune != "miss" && tune != "fanfare") {
        std::fputs("usage: play_tones countdown|miss|fanfare\n", stderr);
        return 2;
    }
    const std::unique_ptr<Speaker> speaker = openSpeaker();
    RealTimePlatform platform(*speaker);
    Console console(platform);
    if (tune == "countdown") {
        playCountdown(console);
    } else {
        playBackToBack(console, tune == "miss" ? missSweep() : fanfare());
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return 0;
}
