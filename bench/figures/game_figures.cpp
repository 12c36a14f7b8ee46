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

#include "emulated_screen.hpp"
#include "formats/text_encoding.hpp"
#include "pty_session.hpp"
#include "questions/question_bank.hpp"
#include "support/game_screen_reader.hpp"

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
using figures::Output;
using figures::PtySession;
using vantaborne::testing::Shown;

namespace {

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Bytes written and glyph bytes changed over a stretch of output.
struct Tally {
    long bytes = 0;
    long glyphBytes = 0;
    void add(EmulatedScreen& screen, const Output& out) {
        bytes += static_cast<long>(out.bytes.size());
        for (const std::string& chunk : out.chunks) {
            glyphBytes += screen.feed(chunk);
        }
    }
    void add(const Tally& other) {
        bytes += other.bytes;
        glyphBytes += other.glyphBytes;
    }
};

// The CPU share of one core used while the program waits `span` with nothing to do.
double idleCpuPercent(PtySession& game, std::chrono::seconds span) {
    const double before = game.cpuSeconds();
    std::this_thread::sleep_for(span);
    return 100.0 * (game.cpuSeconds() - before) / static_cast<double>(span.count());
}

void row(const char* what, double value, const char* unit, const char* goal = "") {
    std::printf("%-58s %10.3f %-6s %s\n", what, value, unit, goal);
}

[[noreturn]] void fail(const EmulatedScreen& screen, const char* what) {
    std::fprintf(stderr, "game_figures: %s; the screen shows:\n", what);
    for (int r = 1; r <= 25; ++r) {
        std::fprintf(stderr, "|%s|\n", screen.row(r).c_str());
    }
    std::exit(1);
}

bool rowHas(const EmulatedScreen& screen, int r, std::string_view text) {
    return screen.row(r).find(text) != std::string::npos;
}

// Reads output into the screen and the tally until `done` holds once the program has been
// quiet for a moment, or `limit` passes. Returns the last stretch read.
Output readUntil(PtySession& game, EmulatedScreen& screen, Tally& tally,
                 const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    Output last;
    while (Clock::now() < deadline) {
        Output out = game.readUntilQuiet(200ms, limit);
        tally.add(screen, out);
        if (!out.bytes.empty()) {
            last = std::move(out);
        }
        if (done()) {
            return last;
        }
    }
    return last;
}

// The game screen as the emulator shows it, read by the test kit's reader.
vantaborne::testing::GameScreenText gameScreen(const EmulatedScreen& screen) {
    std::vector<std::string> rows;
    for (int r = 1; r <= vantaborne::kRows; ++r) {
        rows.push_back(screen.row(r));
    }
    return vantaborne::testing::GameScreenText::fromUtf8Rows(rows);
}

bool shows(const EmulatedScreen& screen, Shown what) {
    return gameScreen(screen).shown() == what;
}

struct StartUp {
    double titleMs = 0;   // to the title picture's last byte
    double loaderMs = 0;  // to the refusal of a game started off the terminal
    long titleGlyphs = 0; // glyph bytes of the title picture
};

StartUp measureStartUp(const fs::path& folder, bool sound) {
    std::vector<double> title;
    std::vector<double> loader;
    long glyphs = 0;
    for (int run = 0; run < 15; ++run) {
        EmulatedScreen screen;
        PtySession game(folder / "vantaborne", folder, {sound, false});
        const Output out = game.readUntilQuiet(300ms, 3s);
        Tally t;
        t.add(screen, out);
        if (t.glyphBytes < 1000) {
            fail(screen, "the title picture did not appear");
        }
        glyphs = t.glyphBytes;
        title.push_back(ms(out.last - game.started()));

        PtySession refused(folder / "vantaborne", folder, {sound, true});
        const Output message = refused.readUntilQuiet(100ms, 3s);
        refused.waitForExit();
        loader.push_back(ms(message.first - refused.started()));
    }
    return StartUp{median(title), median(loader), glyphs};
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
    row("title picture: glyph bytes", static_cast<double>(startUp.titleGlyphs), "bytes");

    EmulatedScreen screen;
    PtySession game(folder / "vantaborne", folder, {sound, false});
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
    const auto highScores = [&] { return shows(screen, Shown::highScores); };
    const auto nameEntry = [&] { return shows(screen, Shown::nameEntry); };
    const auto bank = std::make_unique<vantaborne::QuestionBank>();
    vantaborne::fillQuestionBank(*bank);
    const vantaborne::testing::CribSheet crib(*bank);
    int questions = 1;
    while (!highScores()) {
        game.send(" ");
        readUntil(game, screen, whole, prompted, 5s);
        ++questions;
        const int right = crib.rightPosition(gameScreen(screen));
        if (right == 0) {
            fail(screen, "the question or its right answer is not on the screen");
        }
        const bool answerRight = questions == 2 || questions == 3 || questions == 5;
        game.send(std::to_string(answerRight ? right : right % 4 + 1));
        readUntil(
            game, screen, whole, [&] { return boxShown() || highScores() || nameEntry(); }, 5s);
        if (nameEntry() && !highScores()) {
            game.send("Figures\r");
            readUntil(game, screen, whole, highScores, 5s);
        }
        if (!boxShown() && !highScores()) {
            fail(screen, "a question ended neither at the box nor at the high scores");
        }
        if (questions > 6) {
            fail(screen, "the game did not end");
        }
    }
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
