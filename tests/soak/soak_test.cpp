// A thousand games with random keys, clicks and fixes, the game's invariants checked after every
// step. In the sanitizer build the same games run under AddressSanitizer and its leak checker.

#include <gtest/gtest.h>

#include "tests/soak/soak.h"

namespace karven::soak {
namespace {

TEST(Soak, AThousandGamesKeepEveryInvariantAndTheirMemoryFlat) {
    const SoakReport report = soak(20240601, 1000);
    ASSERT_EQ(report.failure, "");
    EXPECT_GE(report.games, 1000u);
    // The player's mix reaches every way a game ends, and both kinds of fix.
    EXPECT_GT(report.wins, 0u);
    EXPECT_GT(report.limits, 0u);
    EXPECT_GT(report.finds, report.wins);
    EXPECT_GT(report.fixes, report.games);
    // No run holds much more heap at its peak than the first did: nothing grows from game to game.
    EXPECT_LE(report.largest_run_peak_bytes, report.first_run_peak_bytes + 64 * 1024)
        << "first run " << report.first_run_peak_bytes << " bytes, largest " << report.largest_run_peak_bytes;
}

}  // namespace
}  // namespace karven::soak
