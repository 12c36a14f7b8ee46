// Plays the real game in a pseudo-terminal and prints the figures that tell whether it is fast
// and frugal: start-up time, peak memory, CPU while waiting, key-to-screen latency, the bytes
// written beside the glyph bytes they changed, and the countdown's timing.
//
//   game_figures [--sound] <game folder>
//
// The folder is copied to a temporary one first, so the real high-score file is never touched.
// The game runs with its sound turned off unless --sound is given (then it opens the sound
// device as it would for a player; on a machine without one it plays on in silence). It takes
// about a minute: the waits are real.
//
// How each figure is taken:
// - Start-up: from just before the fork to the last byte of the title picture (the first burst
//   of output, ended by 300 ms of quiet), the median of 15 starts. Beside it, the same binary
//   started with its input off the terminal, which it refuses at once: that is the cost of
//   exec, the dynamic loader and the C++ run-time, which the game's own start-up cannot change.
// - CPU while waiting: the CPU time the kernel counted for the process (schedstat) over 10 s
//   of waiting, as a share of one core.
// - Latency: from writing an arrow key to the last byte of the screen update it causes.
// - Glyph bytes: the output is fed, read by read, into an independent terminal emulator
//   (libvterm); after each read the cells whose character or colours changed are counted with
//   the UTF-8 length of their new character. Bytes written are compared with those.
// - Countdown: the time the first byte of each countdown step arrives, against the tick model
//   (the 4-second timer is 73 ticks of 1/18.2 s, 4.011 s; the 1-second timer 18 ticks, 0.989 s),
//   the first step counted from the last byte of the question.
// - Peak memory: VmHWM (resident memory at its highest, the pages of shared libraries
//   included) at the end of the game, and RssAnon (the program's own memory) beside it.

#include "game_play.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using figures::Clock;
using figures::EmulatedScreen;
using figures::fail;
using figures::gameScreen;
using figures::Output;
using figures::PtySession;
using figures::readUntil;
using figures::rowHas;
using figures::Tally;

namespace {

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The CPU share of one core used while the program waits `span` with nothing to do.
double idleCpuPercent(PtySession& game, std::chrono::seconds span) {
    const double before = game.cpuSeconds();
    std::this_thread::sleep_for(span);
    return 100.0 * (game.cpuSeconds() - before) / static_cast<double>(span.count());
}

void row(const char* what, double value, const char* unit, const char* goal = "") {
    std::printf("%-58s %10.3f %-6s %s\n", what, value, unit, goal);
}

struct StartUp {
    double titleMs = 0;   // to the title picture's last byte
    double loaderMs = 0;  // to the refusal of a game started off the terminal
    double catMs = 0;     // cat writing the same bytes, to its last byte
    long titleGlyphs = 0; // glyph bytes of the title picture
};

PtySession::Options soundOptions(bool sound) {
    PtySession::Options options;
    options.sound = sound ? nullptr : "off";
    return options;
}

StartUp measureStartUp(const fs::path& folder, bool sound) {
    std::vector<double> title;
    std::vector<double> loader;
    std::vector<double> cat;
    long glyphs = 0;
    const fs::path written = folder / "title-bytes";
    for (int run = 0; run < 15; ++run) {
        EmulatedScreen screen;
        PtySession game(folder / "vantaborne", folder, soundOptions(sound));
        const Output out = game.readUntilQuiet(300ms, 3s);
        Tally t;
        t.add(screen, out);
        if (t.glyphBytes < 1000) {
            fail(screen, "the title picture did not appear");
        }
        glyphs = t.glyphBytes;
        title.push_back(ms(out.last - game.started()));

        PtySession::Options offTerminal = soundOptions(sound);
        offTerminal.inputNotTerminal = true;
        PtySession refused(folder / "vantaborne", folder, offTerminal);
        const Output message = refused.readUntilQuiet(100ms, 3s);
        refused.waitForExit();
        loader.push_back(ms(message.first - refused.started()));

        // The anchor: the smallest program that puts the same bytes on the terminal.
        if (run == 0) {
            std::FILE* file = std::fopen(written.c_str(), "wb");
            if (file == nullptr ||
                std::fwrite(out.bytes.data(), 1, out.bytes.size(), file) != out.bytes.size() ||
                std::fclose(file) != 0) {
                fail(screen, "the title's bytes could not be kept for cat");
            }
        }
        PtySession::Options catOptions;
        catOptions.arguments = {written.string()};
        PtySession catting("/bin/cat", folder, catOptions);
        const Output copy = catting.readUntilQuiet(300ms, 3s);
        catting.waitForExit();
        cat.push_back(ms(copy.last - catting.started()));
    }
    return StartUp{median(title), median(loader), median(cat), glyphs};
}

} // namespace

int main(int argc, char** argv) {
    bool sound = false;
    int arg = 1;
    if (argc > arg && std::string_view(argv[arg]) == "--sound") {
        sound = true;
        ++arg;
    }
    if (argc != arg + 1) {
        std::fprintf(stderr, "usage: %s [--sound] <game folder>\n", argv[0]);
        return 2;
    }
    const fs::path source = fs::absolute(argv[arg]);
    const fs::path folder =
        fs::temp_directory_path() / ("vantaborne-figures-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy(source, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::printf("sound %s\n", sound ? "as this machine has it" : "off");

    const StartUp startUp = measureStartUp(folder, sound);
    row("start-up to the title picture on screen (median of 15)", startUp.titleMs, "ms",
        "goal < 5 ms");
    row("  of which exec, loader, C++ run-time (start refused)", startUp.loaderMs, "ms");
    row("  the game's own start-up (the difference)", startUp.titleMs - startUp.loaderMs, "ms");
    row("cat writing the same bytes, to its last byte (median of 15)", startUp.catMs, "ms");
    row("start-up against cat", startUp.titleMs / startUp.catMs, "x", "goal <= 1.2");
    row("title picture: glyph bytes", static_cast<double>(startUp.titleGlyphs), "bytes");

    EmulatedScreen screen;
    PtySession game(folder / "vantaborne", folder, soundOptions(sound));
    Tally ignored;
    game.readUntilQuiet(300ms, 3s);
    ignored.add(screen, game.readUntilQuiet(10ms, 10ms)); // nothing more should come

    // The menu's first drawing: the title waits for any key.
    game.send(" ");
    Tally menuTally;
    readUntil(
        game, screen, menuTally, [&] { return rowHas(screen, 8, "(P)lay Game"); }, 3s);
    if (!rowHas(screen, 8, ">(P)lay Game")) {
        fail(screen, "the menu did not appear");
    }
    row("menu first drawing: bytes written", static_cast<double>(menuTally.bytes), "bytes");
    row("menu first drawing: glyph bytes changed", static_cast<double>(menuTally.glyphBytes),
        "bytes");

    row("CPU while waiting at the menu (10 s)", idleCpuPercent(game, 10s), "%", "goal < 0.5 %");

    // Arrow moves: latency and bytes. 100 moves down bring the highlight back to item 1.
    std::vector<double> latencies;
    Tally arrowTally;
    for (int i = 0; i < 100; ++i) {
        const auto sent = Clock::now();
        game.send("\x1b[B");
        Output moved = game.readUntilQuiet(15ms, 1s);
        if (moved.bytes.empty()) {
            fail(screen, "an arrow key changed nothing");
        }
        latencies.push_back(ms(moved.last - sent));
        arrowTally.add(screen, moved);
    }
    if (!rowHas(screen, 8, ">(P)lay Game")) {
        fail(screen, "the highlight is not back on the first item after 100 moves");
    }
    std::sort(latencies.begin(), latencies.end());
    row("key press to finished screen update, median", latencies[latencies.size() / 2], "ms",
        "goal < 2 ms");
    row("key press to finished screen update, 90th percentile",
        latencies[latencies.size() * 9 / 10], "ms");
    row("arrow-key move: bytes written (one move)", static_cast<double>(arrowTally.bytes) / 100,
        "bytes");
    row("arrow-key move: glyph bytes changed (one move)",
        static_cast<double>(arrowTally.glyphBytes) / 100, "bytes");

    // A game, started with Enter: the first question runs out its countdown.
    Tally whole;
    game.send("\r");
    const auto prompted = [&] { return gameScreen(screen).promptShown(); };
    const Output question = readUntil(game, screen, whole, prompted, 5s);
    if (!prompted()) {
        fail(screen, "the first question did not appear");
    }
    const auto promptedAt = question.last;
    const double cpuBefore = game.cpuSeconds();
    std::vector<Clock::time_point> steps;
    Tally firstStep;
    for (int k = 0; k < 10; ++k) {
        Output step = game.readUntilQuiet(300ms, 6s);
        if (step.bytes.empty()) {
            break;
        }
        steps.push_back(step.first);
        Tally t;
        t.add(screen, step);
        whole.add(t);
        if (k == 0) {
            firstStep = t;
        }
    }
    const double countdownSpan = ms(Clock::now() - promptedAt) / 1000.0;
    row("CPU during a countdown (13 s)", 100.0 * (game.cpuSeconds() - cpuBefore) / countdownSpan,
        "%", "goal < 0.5 %");
    row("one countdown step: bytes written", static_cast<double>(firstStep.bytes), "bytes");
    row("one countdown step: glyph bytes changed", static_cast<double>(firstStep.glyphBytes),
        "bytes");
    if (steps.size() != 10) {
        fail(screen, "the countdown did not take ten steps");
    }
    double worst = 0;
    std::string deviations;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const double expected = k == 0 ? 73 / 18.2 * 1000 : 18 / 18.2 * 1000;
        const double actual = ms(steps[k] - (k == 0 ? promptedAt : steps[k - 1]));
        worst = std::max(worst, std::abs(actual - expected));
        char one[16];
        std::snprintf(one, sizeof one, " %+.1f", actual - expected);
        deviations += one;
    }
    row("countdown steps, worst deviation from the tick model", worst, "ms", "goal < 5 ms");
    std::printf("  each step against the model (ms):%s\n", deviations.c_str());

    // The box after the time-out.
    const auto boxShown = [&] { return gameScreen(screen).pressAnyKeyBoxShown(); };
    readUntil(game, screen, whole, boxShown, 5s);
    if (!boxShown()) {
        fail(screen, "the box did not appear after the time-out");
    }
    row("CPU while waiting at the box (10 s)", idleCpuPercent(game, 10s), "%", "goal < 0.5 %");

    // The rest of the game, the same every time: questions 2, 3 and 5 answered right, 4 and 6
    // wrong (the third miss), every box dismissed, then the high-score screen (with the name
    // entry when the score earns a place).
    const int questions = 1 + figures::playToHighScores(game, screen, whole, [](int n) {
                              return n == 1 || n == 2 || n == 4;
                          });
    row("whole game: questions asked", questions, "");
    row("whole game: bytes written", static_cast<double>(whole.bytes), "bytes");
    row("whole game: glyph bytes changed", static_cast<double>(whole.glyphBytes), "bytes");
    row("whole game: bytes written per glyph byte",
        whole.glyphBytes ? static_cast<double>(whole.bytes) / static_cast<double>(whole.glyphBytes)
                         : 0,
        "", "goal <= 1.2");
    row("peak resident memory (VmHWM)", static_cast<double>(game.statusKiB("VmHWM")) / 1024.0,
        "MiB", "goal < 4 MiB");
    row("  the program's own resident memory now (RssAnon)",
        static_cast<double>(game.statusKiB("RssAnon")) / 1024.0, "MiB");

    fs::remove_all(folder);
    return 0;
}
