/*
 * Works out the blink from elapsed time alone, keeping no state.
 */
#include "raster/blink.hpp"

namespace vantaborne::raster {

BlinkPhase blinkPhaseAt(Instant sinceStart) {
    const auto phases = sinceStart / kBlinkPhaseLength;
    return phases % 2 == 0 ? BlinkPhase::on : BlinkPhase::off;
}

Instant nextBlinkChange(Instant sinceStart) {
    // A time exactly on a change yields the following one.
    return (sinceStart / kBlinkPhaseLength + 1) * kBlinkPhaseLength;
}

} // namespace vantaborne::raster
