// How many bytes the renderer sends for the main menu's screen: its first drawing, a change of
// one cell, and a move of the highlight. Reported as the counter "bytes"; the time is that of
// computing them.

#include "console/console.hpp"
#include "platform/virtual_platform.hpp"
#include "terminal/renderer.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace vantaborne {
namespace {

// The main menu as the game draws it: a red backdrop of crosses, a blue box with its items,
// a light red shadow and the highlight on the first item.
void drawMenu(Console& console) {
    console.setColor(7, 0);
    console.clearScreen();
    console.setColor(4);
    const std::string backdrop(80, '\xc5');
    for (int row = 1; row <= 24; ++row) {
        console.moveCursor(row, 1);
        console.printText(backdrop);
    }
    const std::string rule(29, '\xc4');
    const std::string rows[] = {"\xda" + rule + "\xbf",
                                "\xb3 Vantaborne Trivia Game Vol.1\xb3",
                                "\xc3" + rule + "\xb4",
                                "\xb3 (P)lay Game                 \xb3",
                                "\xb3 (I)nstructions              \xb3",
                                "\xb3 (H)ighscores                \xb3",
                                "\xb3 (Q)uit to DOS               \xb3",
                                "\xc3" + rule + "\xb4",
                                "\xb3 Type letter indicated in    \xb3",
                                "\xb3 brackets or use arrow keys  \xb3",
                                "\xb3 and enter to make selection.\xb3",
                                "\xc0" + rule + "\xd9"};
    console.moveCursor(5, 22);
    console.setColor(15, 1);
    console.printLine(rows[0]);
    for (int row = 6; row <= 16; ++row) {
        console.moveCursor(row, 20);
        console.setColor(12, 0);
        console.printText("\xc5\xc5");
        console.setColor(15, 1);
        if (row == 6) {
            console.printText("\xb3 ");
            console.setColor(4);
            console.printText("Vantaborne Trivia Game Vol.1");
            console.setColor(15);
            console.printLine("\xb3");
        } else {
            console.printLine(rows[row - 5]);
        }
    }
    console.moveCursor(17, 20);
    console.setColor(12, 0);
    console.printLine(std::string(31, '\xc5'));
    console.moveCursor(8, 24);
    console.setColor(1, 15);
    console.printLine(">(P)lay Game    ");
}

// The highlight moved from the first item to the second.
void moveHighlightDown(Console& console) {
    console.setColor(15, 1);
    console.moveCursor(8, 24);
    console.printLine("(P)lay Game      ");
    console.moveCursor(9, 24);
    console.setColor(1, 15);
    console.printLine(">(I)nstructions ");
}

ColorDepth depthOf(const benchmark::State& state) {
    return state.range(0) == 0 ? ColorDepth::ansi16 : ColorDepth::trueColor;
}

void MenuFirstDrawing(benchmark::State& state) {
    VirtualPlatform platform;
    Console console(platform);
    drawMenu(console);
    Renderer renderer(depthOf(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        renderer.invalidate();
        const std::string out = renderer.render(console.screen(), console.cursor());
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void OneCellChange(benchmark::State& state) {
    VirtualPlatform platform;
    Console console(platform);
    drawMenu(console);
    Renderer renderer(depthOf(state));
    renderer.render(console.screen(), console.cursor());
    std::size_t bytes = 0;
    std::uint8_t mark = 'x';
    for (auto _ : state) {
        // One letter of the box's text changes; the cursor stays where the menu left it.
        console.videoMemory().at(13, 40).character = mark;
        mark = mark == 'x' ? 'y' : 'x';
        const std::string out = renderer.render(console.screen(), console.cursor());
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void HighlightMove(benchmark::State& state) {
    VirtualPlatform platform;
    Console console(platform);
    drawMenu(console);
    const ScreenBuffer before = console.screen();
    const CursorPosition cursorBefore = console.cursor();
    moveHighlightDown(console);
    const ScreenBuffer after = console.screen();
    const CursorPosition cursorAfter = console.cursor();
    Renderer renderer(depthOf(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        renderer.invalidate();
        renderer.render(before, cursorBefore);
        state.ResumeTiming();
        const std::string out = renderer.render(after, cursorAfter);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(MenuFirstDrawing)->ArgName("trueColor")->Arg(0)->Arg(1);
BENCHMARK(OneCellChange)->ArgName("trueColor")->Arg(0)->Arg(1);
BENCHMARK(HighlightMove)->ArgName("trueColor")->Arg(0)->Arg(1);

} // namespace
} // namespace vantaborne
