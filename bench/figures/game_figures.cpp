// Plays the real game in a pseudo-terminal and prints the figures that tell whether it is fast
// and frugal: start-up time, peak memory, CPU while waiting, key-to-screen latency, the bytes
// written beside the glyph bytes they changed, and the countdown's timing.
//
//   game_figures <game folder>
//
// The folder is copied to a temporary one first, so the real high-score file is never touched.
// It takes about a minute: the waits are real.

#include "emulated_screen.hpp"
#include "pty_session.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using figures::Clock;
using figures::EmulatedScreen;
using figures::Output;
using figures::PtySession;

namespace {

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Tally {
    long bytes = 0;
    long glyphBytes = 0;
    void add(EmulatedScreen& screen, const Output& out) {
        bytes += static_cast<long>(out.bytes.size());
        for (const std::string& chunk : out.chunks) {
            glyphBytes += screen.feed(chunk);
        }
    }
};

// The CPU share of one core used while the program waits `span` with nothing to do.
double idleCpuPercent(PtySession& game, std::chrono::seconds span) {
    const double before = game.cpuSeconds();
    std::this_thread::sleep_for(span);
    return 100.0 * (game.cpuSeconds() - before) / static_cast<double>(span.count());
}

void row(const char* what, double value, const char* unit, const char* goal = "") {
    std::printf("%-52s %10.3f %-6s %s\n", what, value, unit, goal);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
        return 2;
    }
    const fs::path source = fs::absolute(argv[1]);
    const fs::path folder =
        fs::temp_directory_path() / ("vantaborne-figures-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy(source, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    EmulatedScreen screen;
    PtySession game(folder / "vantaborne", folder);
    Tally whole;

    // Start-up to the title picture.
    Output title = game.readUntilQuiet(300ms, 3s);
    Tally titleTally;
    titleTally.add(screen, title);
    row("start-up to the title picture on screen", ms(title.last - game.started()), "ms",
        "goal < 5 ms (includes exec)");

    // The menu's first drawing.
    game.send(" ");
    Output menu = game.readUntilQuiet(200ms, 2s);
    Tally menuTally;
    menuTally.add(screen, menu);
    row("menu first drawing: bytes written", static_cast<double>(menuTally.bytes), "bytes");
    row("menu first drawing: glyph bytes changed", static_cast<double>(menuTally.glyphBytes),
        "bytes");

    row("CPU while waiting at the menu (10 s)", idleCpuPercent(game, 10s), "%", "goal < 0.5 %");

    // Arrow moves: latency and bytes.
    std::vector<double> latencies;
    Tally arrowTally;
    for (int i = 0; i < 100; ++i) {
        const auto sent = Clock::now();
        game.send("\x1b[B");
        Output moved = game.readUntilQuiet(15ms, 1s);
        if (!moved.bytes.empty()) {
            latencies.push_back(ms(moved.last - sent));
        }
        arrowTally.add(screen, moved);
    }
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        row("key press to finished screen update, median", latencies[latencies.size() / 2], "ms",
            "goal < 2 ms");
        row("key press to finished screen update, 90th percentile",
            latencies[latencies.size() * 9 / 10], "ms");
    }
    row("arrow-key move: bytes written (one move)", static_cast<double>(arrowTally.bytes) / 100,
        "bytes");
    row("arrow-key move: glyph bytes changed (one move)",
        static_cast<double>(arrowTally.glyphBytes) / 100, "bytes");

    // A game: the first question runs out its countdown.
    game.send("\r"); // the highlight stands on item 1 again after 100 moves down (4 wrap)
    Output question = game.readUntilQuiet(600ms, 5s);
    whole.add(screen, question);
    const auto prompted = question.last;
    const double cpuBefore = game.cpuSeconds();
    std::vector<Clock::time_point> steps;
    long stepBytes = 0;
    long stepGlyphs = 0;
    for (int k = 0; k < 10; ++k) {
        Output step = game.readUntilQuiet(300ms, 6s);
        if (step.bytes.empty()) {
            break;
        }
        steps.push_back(step.first);
        Tally t;
        t.add(screen, step);
        whole.bytes += t.bytes;
        whole.glyphBytes += t.glyphBytes;
        if (k == 0) {
            stepBytes = t.bytes;
            stepGlyphs = t.glyphBytes;
        }
    }
    const double countdownSpan = ms(Clock::now() - prompted) / 1000.0;
    row("CPU during a countdown", 100.0 * (game.cpuSeconds() - cpuBefore) / countdownSpan, "%",
        "goal < 0.5 %");
    row("one countdown step: bytes written", static_cast<double>(stepBytes), "bytes");
    row("one countdown step: glyph bytes changed", static_cast<double>(stepGlyphs), "bytes");
    double worst = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const double expected = k == 0 ? 4010.989 : 989.011;
        const double actual = ms(steps[k] - (k == 0 ? prompted : steps[k - 1]));
        worst = std::max(worst, std::abs(actual - expected));
    }
    row("countdown steps seen", static_cast<double>(steps.size()), "");
    row("countdown step timing, worst deviation from the tick model", worst, "ms", "goal < 5 ms");

    // The box after the time-out.
    Output box = game.readUntilQuiet(1500ms, 5s);
    whole.add(screen, box);
    row("CPU while waiting at the box (10 s)", idleCpuPercent(game, 10s), "%", "goal < 0.5 %");

    // The rest of the game: always answer 1, dismiss every box, until the misses run out.
    for (int turn = 0; turn < 60; ++turn) {
        game.send(" ");
        Output next = game.readUntilQuiet(600ms, 5s);
        whole.add(screen, next);
        game.send("1");
        Output answered = game.readUntilQuiet(1500ms, 5s);
        whole.add(screen, answered);
        if (screen.row(23).find("Press any key...") != std::string::npos) {
            break; // the high-score screen
        }
    }
    row("whole game: bytes written", static_cast<double>(whole.bytes), "bytes");
    row("whole game: glyph bytes changed", static_cast<double>(whole.glyphBytes), "bytes");
    row("whole game: bytes written per glyph byte",
        whole.glyphBytes ? static_cast<double>(whole.bytes) / static_cast<double>(whole.glyphBytes)
                         : 0,
        "", "goal <= 1.2");
    row("peak resident memory", static_cast<double>(game.peakResidentKiB()) / 1024.0, "MiB",
        "goal < 4 MiB");

    fs::remove_all(folder);
    return 0;
}
