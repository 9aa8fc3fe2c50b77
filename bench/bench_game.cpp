// The game through the headless host: start-up to the first complete screen, and a whole won
// game from start to the closing screen's end, without and with its movie (the movie may cost
// at most three times the run without it).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <string>

#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/platform.h"

namespace {

// Ends the run at the first device read once the play palette is in force: new_game sets it
// after the last pixel of the first screen, just before it empties the keyboard buffer.
void StartUpToFirstScreen(benchmark::State& state) {
    karven::Script noon;
    noon.clock_ms = 43'200'000;
    for (auto _ : state) {
        karven::HeadlessHost host(noon);
        host.on_read([](karven::DeviceRead, const karven::HostView& view) {
            if (view.screen.palette()[15] == 12) throw karven::HostStop{0};
        });
        karven::Platform platform(host, true);
        karven::Game game(platform);
        try {
            game.run();
        } catch (const karven::HostStop&) {
        }
        benchmark::DoNotOptimize(platform.screen.pixels().data());
    }
}
BENCHMARK(StartUpToFirstScreen)->Unit(benchmark::kMillisecond);

// At noon the Transmitters stand on (1,4), (1,3), (3,1), (4,9) and (2,3): one bearing, five
// finds, "y" to the question, and the closing screen's four seconds.
const char* const kWonGame =
    "clock 43200\n"
    "wait 0.3\nkey Enter\n"
    "wait 0.3\nkey 4\nwait 0.3\nkey 1\nwait 0.3\nkey Enter\n"
    "wait 0.3\nkey 3\nwait 0.3\nkey 1\nwait 0.3\nkey Enter\n"
    "wait 0.3\nkey 1\nwait 0.3\nkey 3\nwait 0.3\nkey Enter\n"
    "wait 0.3\nkey 9\nwait 0.3\nkey 4\nwait 0.3\nkey Enter\n"
    "wait 0.3\nkey 3\nwait 0.3\nkey 2\nwait 0.3\nkey Enter\n"
    "wait 0.5\nkey y\n";

// state.range(0): 0 for the run alone, 1 with its movie written to a file.
void WonGame(benchmark::State& state) {
    karven::Script script;
    std::string error;
    if (!karven::parse_script(kWonGame, script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    karven::MovieRequest movie;
    if (state.range(0) == 1) movie.path = "/tmp/bench-won-game-" + std::to_string(getpid()) + ".gif";
    for (auto _ : state) {
        const int status = karven::run_headless(
            script, [](karven::Platform& p) { return karven::Game(p).run(); }, movie);
        if (status != 0) state.SkipWithError("the won game did not end by itself, or its movie was not written");
    }
    if (!movie.path.empty()) std::remove(movie.path.c_str());
}
BENCHMARK(WonGame)->ArgName("movie")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
