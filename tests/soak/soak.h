// The soak: a seeded player plays whole runs of the program on a virtual clock with random keys,
// clicks and fixes (and, now and then, the moves of a player who knows where the Transmitters
// are, so that games are also won), checking the game's invariants after every step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace karven::soak {

struct SoakReport {
    uint64_t games = 0;  // games started: one per run, and one more for each won game played on
    uint64_t runs = 0;   // program runs, start-up to closing screen
    uint64_t wins = 0;
    uint64_t limits = 0;  // runs ended by the 1000-point limit
    uint64_t fixes = 0;   // bearing fixes
    uint64_t finds = 0;
    uint64_t inputs = 0;              // key presses and clicks given
    uint64_t checks = 0;              // screens checked cell by cell
    size_t first_run_peak_bytes = 0;  // the most heap one run held, for the first run
    size_t largest_run_peak_bytes = 0;
    std::string failure;  // the first broken invariant, naming the run's seed; empty when none
};

// Plays runs from seed until at least `games` games have started, or until the first failure.
// progress, when given, is called after every run.
SoakReport soak(uint64_t seed, uint64_t games, const std::function<void(const SoakReport&)>& progress = {});

}  // namespace karven::soak
