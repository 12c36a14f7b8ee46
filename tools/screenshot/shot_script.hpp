#pragma once
// A script of keys for a screenshot: the game runs on the virtual platform from start-up, the
// keys are typed at the clock ticks the script gives, and the screen is taken when the script
// has run out (the program waits with nothing more to come), or the screen that stands at its
// stop tick.
//
// A script is a list of steps: "@T" sets the tick (1/18.2 s from the start) at which the
// following keys are typed; a last "@T" with no keys after it is the stop tick. Any other step
// is keys: its characters one by one, and {Up}, {Down}, {Left}, {Right}, {Enter}, {Esc},
// {Backspace} and {Tab} for those keys.

#include "console/screen_buffer.hpp"
#include "platform/platform.hpp"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantaborne::shot {

struct ScriptedKey {
    double tick = 0;
    Key key;
    friend bool operator==(const ScriptedKey&, const ScriptedKey&) = default;
};

struct Script {
    std::vector<ScriptedKey> keys;
    std::optional<double> stopTick;
};

// Reads the steps; throws std::invalid_argument for a step it cannot read.
Script parseScript(std::span<const std::string> steps);

// Runs the game in `gameFolder` (its data files and its own questions.toml are read, and
// highscor.sys may be written there) and returns the screen last shown. A volume with
// problems throws std::runtime_error listing them.
ScreenBuffer runToScreen(const std::filesystem::path& gameFolder, const Script& script);

} // namespace vantaborne::shot
