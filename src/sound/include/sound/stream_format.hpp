#pragma once
// The form of the sample stream the speaker plays: signed 16-bit samples in the machine's byte
// order, one channel, at this rate (a device may ask for another rate, which is then used).

namespace vantaborne::sound {

inline constexpr int kStreamSampleRate = 48000;

} // namespace vantaborne::sound
