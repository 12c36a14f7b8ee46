#include "sound/tone_schedule.hpp"

#include <algorithm>

namespace vantaborne::sound {

ToneSchedule::ToneSchedule(int sampleRate, Instant origin, Instant latency, double amplitude)
    : clock_(sampleRate, origin, latency), wave_(sampleRate, amplitude) {}

void ToneSchedule::add(int hertz, Instant start, Instant duration) {
    const Instant end = start + duration;
    const bool continuesRun = run_ && start == run_->end &&
                              run_->position + clock_.samplesIn(start - run_->start) >= rendered_;
    if (continuesRun) {
        run_->end = end;
    } else {
        // A fresh run: where the clock puts it, but never on samples already handed over or
        // over a tone already laid out.
        const std::int64_t position =
            std::max({clock_.positionOf(start), rendered_, scheduledEnd_});
        run_ = Run{start, position, end};
    }
    const std::int64_t begin = run_->position + clock_.samplesIn(start - run_->start);
    const std::int64_t finish = run_->position + clock_.samplesIn(end - run_->start);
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
