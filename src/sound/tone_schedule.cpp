#include "sound/tone_schedule.hpp"

#include <algorithm>
#include <chrono>

namespace vantaborne::sound {

namespace {
// The longest gap after a run's last tone that is held over rather than heard as a rest: the
// lateness of a busy machine, far shorter than the rests between the game's tunes (a second
// or more).
constexpr Instant kHeldGap = std::chrono::milliseconds(50);
} // namespace

ToneSchedule::ToneSchedule(int sampleRate, Instant origin, Instant latency, double amplitude)
    : clock_(sampleRate, origin, latency), wave_(sampleRate, amplitude) {}

std::int64_t ToneSchedule::positionInRun(Instant when) const {
    return run_->position + clock_.samplesIn(when - run_->start);
}

void ToneSchedule::add(int hertz, Instant start, Instant duration) {
    const Instant end = start + duration;
    const bool continuesRun = run_ && start >= run_->end && start - run_->end <= kHeldGap &&
                              positionInRun(start) >= rendered_;
    if (continuesRun) {
        // A start a moment late (the game's thread woke late) holds the last tone over the
        // gap, so that the glide is not chopped.
        const std::int64_t begin = positionInRun(start);
        if (!tones_.empty() && tones_.back().end == positionInRun(run_->end) &&
            tones_.back().end >= rendered_) {
            tones_.back().end = begin;
            scheduledEnd_ = std::max(scheduledEnd_, begin);
        }
        run_->end = end;
    } else {
        // A fresh run: where the clock puts it, but never on samples already handed over or
        // over a tone already laid out.
        const std::int64_t position =
            std::max({clock_.positionOf(start), rendered_, scheduledEnd_});
        run_ = Run{start, position, end};
    }
    const std::int64_t begin = positionInRun(start);
    const std::int64_t finish = positionInRun(end);
    if (hertz > 0 && finish > begin) {
        tones_.push_back(Tone{hertz, begin, finish});
        scheduledEnd_ = finish;
    }
}

void ToneSchedule::render(std::span<std::int16_t> out, Instant now) {
    clock_.observe(rendered_ + static_cast<std::int64_t>(out.size()), now);
    for (std::int16_t& sample : out) {
        while (!tones_.empty() && tones_.front().end <= rendered_) {
            tones_.pop_front();
        }
        if (!tones_.empty() && tones_.front().begin <= rendered_) {
            sample = wave_.next(tones_.front().hertz);
            sounding_ = true;
        } else {
            sample = 0;
            if (sounding_) {
                wave_.restart();
                sounding_ = false;
            }
        }
        ++rendered_;
    }
}

} // namespace vantaborne::sound
