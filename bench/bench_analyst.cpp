// The analyst's counting over the positions met in the games of 10,000 start times spread over
// the day, as the analyst plays them: the time of each position's whole analysis (P, every
// cell's count and every cell's outcomes), its median and its worst; and beside it a plain
// enumeration of all placements on a sample of the same positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "analyst/counting.h"
#include "analyst/play.h"
#include "analyst/strategy.h"
#include "tests/support/dealt_field.h"
#include "tests/support/enumerated_placements.h"

namespace {

using namespace karven::analyst;

constexpr uint32_t kStartTimes = 10'000;
constexpr uint32_t kHundredthsPerDay = 8'640'000;

const std::vector<Position>& positions_met() {
    static const std::vector<Position> positions = [] {
        std::vector<Position> met;
        for (uint32_t i = 0; i < kStartTimes; ++i) {
            play(dealt_field(i * (kHundredthsPerDay / kStartTimes)), [&](const Position& p) {
                met.push_back(p);
                return analyst_choice(p);
            });
        }
        return met;
    }();
    return positions;
}

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The time of fn on each position, in ms, sorted.
template <typename Fn>
std::vector<double> sorted_times(const std::vector<Position>& positions, Fn fn) {
    std::vector<double> ms(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(fn(positions[i]));
        ms[i] = ms_since(start);
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

// One iteration analyses every position once; the counters give the spread over positions.
void AnalysePositionsMet(benchmark::State& state) {
    const std::vector<Position>& positions = positions_met();
    std::vector<double> ms;
    for (auto _ : state) ms = sorted_times(positions, [](const Position& p) { return analyse(p); });
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["worst_ms"] = ms.back();
}
BENCHMARK(AnalysePositionsMet)->Unit(benchmark::kSecond)->Iterations(1);

// The analyst's choice of a fix, its analysis included.
void AnalystChoice(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) ms = sorted_times(positions_met(), [](const Position& p) { return analyst_choice(p); });
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}
BENCHMARK(AnalystChoice)->Unit(benchmark::kSecond)->Iterations(1);

// Every 20,000th position met, each by enumerating all placements: the time per position.
void EnumerateAllPlacements(benchmark::State& state) {
    const std::vector<Position>& positions = positions_met();
    std::vector<Position> sample;
    for (size_t i = 0; i < positions.size(); i += 20'000) sample.push_back(positions[i]);
    double ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Position& p : sample) benchmark::DoNotOptimize(enumerate_placements(p));
        ms = ms_since(start);
    }
    state.counters["positions"] = static_cast<double>(sample.size());
    state.counters["ms_per_position"] = ms / static_cast<double>(sample.size());
}
BENCHMARK(EnumerateAllPlacements)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
