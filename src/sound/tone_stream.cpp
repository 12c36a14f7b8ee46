#include "sound/tone_stream.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vantaborne::sound {

namespace {
// The integral of a square wave of height 1 from phase 0 to `phase` (in cycles): it rises in
// the high half and falls back to 0 in the low half of each cycle.
double integral(double phase) {
    const double within = phase - std::floor(phase);
    return within < 0.5 ? within : 1.0 - within;
}
} // namespace

SquareWave::SquareWave(int sampleRate, double amplitude)
    : sampleRate_(sampleRate), peak_(amplitude * 32767.0) {}

std::int16_t SquareWave::next(int hertz) {
    if (hertz <= 0) {
        return 0;
    }
    const double step = static_cast<double>(hertz) / sampleRate_;
    const double average = (integral(phase_ + step) - integral(phase_)) / step;
    phase_ += step;
    phase_ -= std::floor(phase_);
    return static_cast<std::int16_t>(std::lround(average * peak_));
}

namespace {
// How fast the offset sinks back, in samples per sample of stream handed over: a device up to
// this much slower than the steady clock is followed (SDL's disk writer on a busy machine runs
// a tenth slow), and a burst of early callbacks is forgotten within a few buffers.
constexpr double kSinkRate = 0.2;
} // namespace

SampleClock::SampleClock(int sampleRate, Instant origin, Instant latency)
    : rate_(sampleRate), origin_(origin), latency_(0) {
    latency_ = samplesIn(latency);
}

double SampleClock::nominalPosition(Instant when) const {
    return static_cast<double>((when - origin_).count()) * rate_ / 1e9;
}

std::int64_t SampleClock::positionOf(Instant when) const {
    return std::llround(nominalPosition(when) + offset_) + latency_;
}

std::int64_t SampleClock::samplesIn(Instant duration) const {
    return std::llround(static_cast<double>(duration.count()) * rate_ / 1e9);
}

void SampleClock::observe(std::int64_t filledUpTo, Instant now) {
    const double measured = static_cast<double>(filledUpTo) - nominalPosition(now);
    const double sunk = offset_ - kSinkRate * static_cast<double>(filledUpTo - lastFilled_);
    offset_ = std::max(measured, sunk);
    lastFilled_ = filledUpTo;
}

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

namespace {
// Room for the device's next request after a tone is handed over.
constexpr Instant kLatency = std::chrono::milliseconds(20);
// A square wave is loud for its height; a fifth of full scale is comfortable.
constexpr double kAmplitude = 0.2;
} // namespace

Instant steadyNow() {
    return std::chrono::duration_cast<Instant>(std::chrono::steady_clock::now().time_since_epoch());
}

ToneStream::ToneStream(int sampleRate) : schedule_(sampleRate, steadyNow(), kLatency, kAmplitude) {}

void ToneStream::add(int hertz, Instant start, Instant duration) {
    const std::lock_guard lock(mutex_);
    schedule_.add(hertz, start, duration);
}

void ToneStream::fill(std::span<std::int16_t> out) {
    const std::lock_guard lock(mutex_);
    schedule_.render(out, steadyNow());
}

namespace {
// A write that took this long waited for the device.
constexpr Instant kWaited = std::chrono::milliseconds(1);
// How much nearer to the clock the stream's end is taken to be after each such wait: enough
// to follow a device clock several percent fast, little enough that a write which was merely
// slow (a busy disk under ALSA's file output) lets no burst of samples through.
constexpr Instant kStepBack = std::chrono::microseconds(500);
} // namespace

StreamPacer::StreamPacer(int sampleRate, Instant origin, Instant slack)
    : rate_(sampleRate), origin_(origin), slack_(slack) {}

Instant StreamPacer::durationOf(std::int64_t samples) const {
    return Instant(samples * 1'000'000'000 / rate_);
}

Instant StreamPacer::pauseAfter(std::int64_t written, Instant began, Instant now) {
    Instant ahead = origin_ + durationOf(written) - now;
    if (ahead < Instant::zero()) {
        // The device fell behind: the stream's end is heard about now.
        origin_ -= ahead;
        ahead = Instant::zero();
    } else if (now - began >= kWaited) {
        // The device set the pace: it plays no later than the pacer thought.
        const Instant step = std::min(ahead, kStepBack);
        origin_ -= step;
        ahead -= step;
    }
    return ahead > slack_ ? ahead - slack_ : Instant::zero();
}

} // namespace vantaborne::sound
