/*
 * Turns the text steps of a script into timed keys, then runs the whole game on a virtual platform
 * that types them and gives back one screen. parseScript stamps keys with the tick last set and
 * keeps a trailing tick as the stop tick; runToScreen queues the keys before the game starts. With
 * a stop tick, an idle handler copies the shown screen at waits up to that tick and ends the run
 * by an exception at the first wait past it; otherwise the screen is taken once runGame returns.
 */
#include "shot_script.hpp"

#include "console/console.hpp"
#include "platform/virtual_platform.hpp"
#include "session/screen.hpp"
#include "session/session.hpp"
#include "session/session_builder.hpp"
#include "shell/shell.hpp"
#include "storage/file_system.hpp"

#include <array>
#include <stdexcept>
#include <string>

namespace vantaborne::shot {
namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};
// The closing brace keeps any name from being the start of another, so the order of the entries
// does not matter.
constexpr std::array<NamedKey, 8> kNamedKeys = {{
    {"{Up}", Key::extended(scan::kUp)},
    {"{Down}", Key::extended(scan::kDown)},
    {"{Left}", Key::extended(scan::kLeft)},
    {"{Right}", Key::extended(scan::kRight)},
    {"{Enter}", Key::character(13)},
    {"{Esc}", Key::character(27)},
    {"{Backspace}", Key::character(8)},
    {"{Tab}", Key::character(9)},
}};

void appendKeys(std::string_view step, double tick, std::vector<ScriptedKey>& keys) {
    while (!step.empty()) {
        bool named = false;
        for (const NamedKey& k : kNamedKeys) {
            if (step.starts_with(k.name)) {
                keys.push_back({tick, k.key});
                step.remove_prefix(k.name.size());
                named = true;
                break;
            }
        }
        if (!named) {
            // A brace that opens no known name is refused, so a literal '{' cannot be typed.
            if (step.front() == '{') {
                throw std::invalid_argument("no such key: " + std::string(step));
            }
            keys.push_back({tick, Key::character(static_cast<std::uint8_t>(step.front()))});
            step.remove_prefix(1);
        }
    }
}

} // namespace

Script parseScript(std::span<const std::string> steps) {
    Script script;
    double tick = 0;
    bool keysSinceTick = true;
    for (const std::string& step : steps) {
        // A lone "@" is not a tick and is typed as a key.
        if (step.size() > 1 && step.front() == '@') {
            std::size_t used = 0;
            try {
                tick = std::stod(step.substr(1), &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stod stops at the first character it cannot use: "@12x" gives 2 used against 3
            // expected. A failed conversion leaves 0, which cannot match.
            if (used != step.size() - 1 || tick < 0) {
                throw std::invalid_argument("not a tick: " + step);
            }
            keysSinceTick = false;
        } else {
            appendKeys(step, tick, script.keys);
            keysSinceTick = true;
        }
    }
    if (!keysSinceTick) {
        script.stopTick = tick;
    }
    return script;
}

ScreenBuffer runToScreen(const std::filesystem::path& gameFolder, const Script& script) {
    SystemFileSystem files;
    SessionBuilder builder(GameFolder{gameFolder, {}}, files);
    if (!builder.problems().empty()) {
        std::string all;
        for (const std::string& problem : builder.problems()) {
            all += (all.empty() ? "" : "\n") + problem;
        }
        throw std::runtime_error(all);
    }
    VirtualPlatform platform;
    for (const ScriptedKey& k : script.keys) {
        platform.typeAt(k.tick, k.key);
    }
    // The screen that stands at the stop tick: the one shown when the program last began to
    // wait before it.
    std::optional<ScreenBuffer> atStop;
    bool stopped = false;
    if (script.stopTick) {
        const double stop = *script.stopTick;
        platform.setIdleHandler([stop, &atStop, &stopped](VirtualPlatform& p) {
            if (p.tick() > stop) {
                stopped = true;
                throw VirtualPlatform::scriptEnded();
            }
            atStop = p.shownScreen();
        });
    }
    Console console(platform);
    Session session = builder.build(console);
    runGame(session, platform, Screen::next(startUp));
    // The game can end before the stop tick, or first wait after it; both fall back to the
    // platform's last screen.
    return stopped && atStop ? *atStop : platform.shownScreen();
}

} // namespace vantaborne::shot
