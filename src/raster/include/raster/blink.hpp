#pragma once
// The blink of a VGA text screen: blinking cells show their character for 16 frames of the
// 70 Hz display and only their background for the next 16, so each phase lasts 16 / 70.086 s
// (about 228 ms) and a full blink takes about 457 ms.

#include "platform/platform.hpp"

namespace vantaborne::raster {

enum class BlinkPhase { on, off };

// How long one phase lasts.
inline constexpr Instant kBlinkPhaseLength = Instant(228'290'000);

// The phase at `sinceStart` after the display began; it begins with the characters shown.
BlinkPhase blinkPhaseAt(Instant sinceStart);
// The first moment after `sinceStart` at which the phase changes.
Instant nextBlinkChange(Instant sinceStart);

} // namespace vantaborne::raster
