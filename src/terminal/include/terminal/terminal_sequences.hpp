#pragma once
// The control sequences that set the terminal up for the game and put it back.

#include <string_view>

namespace vantaborne::sequences {

inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
inline constexpr std::string_view kWrapOff = "\x1b[?7l";
inline constexpr std::string_view kWrapOn = "\x1b[?7h";
inline constexpr std::string_view kResetColors = "\x1b[0m";
// Default colours, then the whole window cleared; the cursor goes home.
inline constexpr std::string_view kClearWindow = "\x1b[0m\x1b[H\x1b[2J";
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kBell = "\a";

// What a signal handler writes: CAN cancels a sequence the signal may have cut in half, then
// default colours, wrap on, cursor shown and a line end so that the shell starts on a fresh
// line.
inline constexpr std::string_view kEmergencyReset = "\x18\x1b[0m\x1b[?7h\x1b[?25h\r\n";

} // namespace vantaborne::sequences
