// A screen file of the game's first screen: the PNG a `screen X.png` writes, encoded alone and
// written as a file, and the PGM beside it. A PNG screen should take at most 5 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/screen_files.h"
#include "platform/kit/picture.h"
#include "platform/kit/png.h"
#include "platform/platform.h"

namespace {

// The first complete screen of a game at noon, with the mouse pointer on it.
struct FirstScreen {
    FirstScreen() : host(noon()), platform(host, true) {
        host.on_read([](karven::DeviceRead, const karven::HostView& view) {
            if (view.screen.palette()[15] == 12) throw karven::HostStop{0};
        });
        try {
            karven::Game(platform).run();
        } catch (const karven::HostStop&) {
        }
    }
    static karven::Script noon() {
        karven::Script script;
        script.clock_ms = 43'200'000;
        return script;
    }
    karven::HeadlessHost host;
    karven::Platform platform;
};

void EncodePng(benchmark::State& state) {
    const FirstScreen first;
    const karven::Screen& screen = first.platform.screen;
    const std::vector<uint8_t> rgb = karven::compose_rgb(screen, first.platform.mouse);
    std::vector<uint8_t> png;
    std::string error;
    for (auto _ : state) {
        if (!karven::encode_png(rgb, screen.width(), screen.height(), png, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(png.size());
}
BENCHMARK(EncodePng)->Unit(benchmark::kMillisecond);

// state.range(0): 0 for a PGM, 1 for a PNG.
void WriteScreenFile(benchmark::State& state) {
    const FirstScreen first;
    const std::string path = "/tmp/bench-screen-" + std::to_string(getpid()) + (state.range(0) == 1 ? ".png" : ".pgm");
    std::string error;
    for (auto _ : state) {
        if (!karven::write_screen_file(path, first.platform.screen, first.platform.mouse, error))
            state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}
BENCHMARK(WriteScreenFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
