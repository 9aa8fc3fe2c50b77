// The Screen's heaviest operations, so later changes can be compared.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/screen.h"
#include "platform/turtle.h"

namespace {

karven::Screen game_screen() {
    karven::Screen screen;
    screen.set_mode(karven::VideoMode::Graphics640x350);
    return screen;
}

void BM_LongLine(benchmark::State& state) {
    karven::Screen screen = game_screen();
    for (auto _ : state) {
        screen.draw_line({0, 0}, {639, 349}, 15, 0xCCCC);
        screen.draw_line({0, 349}, {639, 0}, 7);
    }
    benchmark::DoNotOptimize(screen.pixels().data());
}
BENCHMARK(BM_LongLine);

// The ends far off the screen: only the visible part may cost anything.
void BM_LineAcrossTheIntRange(benchmark::State& state) {
    karven::Screen screen = game_screen();
    for (auto _ : state) screen.draw_line({-2000000000, -1000000000}, {2000000000, 1000000000}, 15);
    benchmark::DoNotOptimize(screen.pixels().data());
}
BENCHMARK(BM_LineAcrossTheIntRange);

void BM_FullScreenBox(benchmark::State& state) {
    karven::Screen screen = game_screen();
    int colour = 0;
    for (auto _ : state) screen.fill_box({0, 0}, {639, 349}, colour++ & 15);
    benchmark::DoNotOptimize(screen.pixels().data());
}
BENCHMARK(BM_FullScreenBox);

void BM_FullScreenPaint(benchmark::State& state) {
    karven::Screen screen = game_screen();
    for (auto _ : state) {
        state.PauseTiming();
        screen.clear();
        state.ResumeTiming();
        screen.paint({320, 175}, 3, 15);
    }
    benchmark::DoNotOptimize(screen.pixels().data());
}
BENCHMARK(BM_FullScreenPaint)->Unit(benchmark::kMicrosecond);

// A full screen of bearing-line dots: many short runs for the fill to follow.
void BM_PaintAroundDottedLines(benchmark::State& state) {
    karven::Screen screen = game_screen();
    for (auto _ : state) {
        state.PauseTiming();
        screen.clear();
        for (int y = 0; y < 350; y += 7) screen.draw_line({0, y}, {639, y}, 15, 0xCCCC);
        state.ResumeTiming();
        screen.paint({1, 1}, 3, 15);
    }
    benchmark::DoNotOptimize(screen.pixels().data());
}
BENCHMARK(BM_PaintAroundDottedLines)->Unit(benchmark::kMicrosecond);

// The costliest karven-draw command strings of 32 KB: fills, each over the whole screen, and the
// same fill again and again (a karven-draw call may take at most 1 s).
std::string repeated(const std::string& part) {
    std::string commands;
    while (commands.size() + part.size() <= 32768) commands += part;
    return commands;
}

void BM_CommandStringOfFills(benchmark::State& state) {
    const std::string commands = repeated(state.range(0) == 0 ? "P1,0P0,1" : "C9R1P0,1");
    for (auto _ : state) {
        karven::Screen screen = game_screen();
        karven::draw_commands(screen, commands);
        benchmark::DoNotOptimize(screen.pixels().data());
    }
}
BENCHMARK(BM_CommandStringOfFills)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LargeCircle(benchmark::State& state) {
    karven::Screen screen = game_screen();
    for (auto _ : state) screen.draw_circle({320, 175}, 300, 12);
    benchmark::DoNotOptimize(screen.pixels().data());
}
BENCHMARK(BM_LargeCircle);

}  // namespace
