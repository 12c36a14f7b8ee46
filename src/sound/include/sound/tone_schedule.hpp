#pragma once
// The tones still to be heard, laid out on the audio stream, and the samples they make.
//
// The game hands over each tone when it starts (never waiting); the audio device asks for the
// next buffer of samples whenever it has room. Both meet here, under the caller's lock. Tones
// that follow one another (a start equal to the previous tone's end, as when the game waited
// for it, or a few milliseconds later) are placed end to end on the stream and share one
// continuous wave, so a run of short tones becomes one glide; a tone after a pause starts a
// fresh run where the sample clock puts its start.

#include "platform/platform.hpp"
#include "sound/sample_clock.hpp"
#include "sound/square_wave.hpp"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

namespace vantaborne::sound {

class ToneSchedule {
public:
    // `origin` and `latency` as for SampleClock; `amplitude` as for SquareWave.
    ToneSchedule(int sampleRate, Instant origin, Instant latency, double amplitude);

    // A square wave of `hertz` from `start` for `duration` (steady-clock instants).
    void add(int hertz, Instant start, Instant duration);
    // Fills `out` with the next samples of the stream; `now` is the moment the device asks.
    void render(std::span<std::int16_t> out, Instant now);

    // The stream position of the next sample to be rendered.
    std::int64_t rendered() const { return rendered_; }

private:
    struct Tone {
        int hertz;
        std::int64_t begin; // stream positions, end exclusive
        std::int64_t end;
    };
    // The run of back-to-back tones the last tone belongs to: where it started on the steady
    // clock and on the stream, and where its last tone ends on the steady clock.
    struct Run {
        Instant start;
        std::int64_t position;
        Instant end;
    };

    // The stream position of a steady-clock instant, in the frame of the current run.
    std::int64_t positionInRun(Instant when) const;

    SampleClock clock_;
    SquareWave wave_;
    std::deque<Tone> tones_;
    std::optional<Run> run_;
    std::int64_t rendered_ = 0;
    std::int64_t scheduledEnd_ = 0;
    bool sounding_ = false;
};

} // namespace vantaborne::sound
