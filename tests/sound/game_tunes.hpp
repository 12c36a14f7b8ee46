#pragma once
// The game's tunes played through a console the way its screens play them.

#include "console/console.hpp"
#include "sound/tone_analysis.hpp"

#include <span>

namespace vantaborne::testing::sound {

// Tones one after another, each started as soon as the last one has ended.
inline void playBackToBack(Console& console, std::span<const ToneRequest> tones) {
    for (const ToneRequest& tone : tones) {
        console.playTone(tone.hertz, tone.ticks);
    }
}

// The answer countdown's tones, one at each step of a one-second timer, while the console
// waits for a key that never comes.
inline void playCountdown(Console& console) {
    const std::vector<ToneRequest> tones = countdownTones();
    std::size_t step = 0;
    console.setTimerHandler(1, [&] {
        console.playTone(tones[step].hertz, tones[step].ticks);
        if (++step == tones.size()) {
            console.timerOff();
        }
    });
    console.timerOn();
    while (step < tones.size()) {
        console.pollEvents();
        console.readKey();
    }
}

} // namespace vantaborne::testing::sound
