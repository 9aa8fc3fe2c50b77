#include "platform/kit/clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace karven {
namespace {

TEST(VirtualClock, AnswersTheStartFirstThenMovesOnOneMillisecondARead) {
    struct Case {
        uint64_t start_ms;
        std::vector<uint32_t> reads;  // hundredths answered by the reads in turn
    };
    for (const Case& c : {
             Case{43'200'000, {4'320'000, 4'320'000}},                        // noon: 10 reads to a hundredth
             Case{43'200'007, {4'320'000, 4'320'000, 4'320'000, 4'320'001}},  // 7 ms into a hundredth
             Case{kMsPerDay - 2, {8'639'999, 8'639'999, 0, 0}},               // across midnight
             Case{0, {0}},
         }) {
        VirtualClock clock(c.start_ms);
        for (size_t i = 0; i < c.reads.size(); ++i) EXPECT_EQ(clock.read(), c.reads[i]) << c.start_ms << " read " << i;
        EXPECT_EQ(clock.elapsed_ms(), c.reads.size()) << c.start_ms;
        EXPECT_EQ(clock.now_ms(), c.start_ms + c.reads.size()) << "the count itself does not wrap";
    }
    // Counted on read by read, the answers are the time of day of each read, across midnight.
    VirtualClock clock(3 * kMsPerDay - 1'234);
    for (uint64_t ms = 3 * kMsPerDay - 1'234; ms < 3 * kMsPerDay + 1'234; ++ms)
        ASSERT_EQ(clock.read(), hundredths_of_day(ms)) << ms;
}

TEST(Clock, WholeHundredthsOfTheDayWrapAtMidnight) {
    constexpr uint64_t kLast = std::numeric_limits<uint64_t>::max();
    constexpr auto kLastHundredths = static_cast<uint32_t>(kLast / 10 % 8'640'000);
    const std::pair<uint64_t, uint32_t> cases[] = {
        {0, 0},
        {9, 0},
        {10, 1},
        {kMsPerDay - 1, 8'639'999},
        {kMsPerDay, 0},
        {3 * kMsPerDay + 25, 2},
        {kLast, kLastHundredths},
    };
    for (const auto& [ms, hundredths] : cases) EXPECT_EQ(hundredths_of_day(ms), hundredths) << ms;
}

// The page's clock: whole PC timer ticks of 54.9254 ms, counted in whole hundredths.
TEST(TickingClock, MovesOnAtTheTimersTickInStepsOfFiveOrSixHundredths) {
    struct Case {
        uint32_t start;
        double elapsed_ms;
        uint32_t hundredths;
    };
    for (const Case& c : {
             Case{4'320'000, 0, 4'320'000},
             Case{4'320'000, 54.9, 4'320'000},  // before the first tick
             Case{4'320'000, 54.93, 4'320'005},
             Case{4'320'000, 109.86, 4'320'010},
             Case{4'320'000, 164.78, 4'320'016},  // the third step is 6
             Case{4'320'000, 1000, 4'320'098},    // 18 ticks in a second
             Case{0, 3'600'000, 359'997},         // an hour of ticks falls 3 hundredths short
             Case{8'639'990, 1000, 88},           // across midnight
             Case{4'320'000, -5, 4'320'000},      // a real clock that stepped back
             Case{4'320'000, std::numeric_limits<double>::quiet_NaN(), 4'320'000},
             Case{4'320'000, std::numeric_limits<double>::infinity(), ticking_clock(4'320'000, 1e15)},
         }) {
        EXPECT_EQ(ticking_clock(c.start, c.elapsed_ms), c.hundredths) << c.start << " + " << c.elapsed_ms << " ms";
    }
}

TEST(TickingClock, WaitsUntilTheNextTick) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, double> cases[] = {
        {0, kTimerTickMs},  {54.0, kTimerTickMs - 54.0}, {kTimerTickMs, kTimerTickMs}, {100, 2 * kTimerTickMs - 100},
        {-1, kTimerTickMs}, {kNaN, kTimerTickMs},
    };
    for (const auto& [elapsed_ms, left_ms] : cases)
        EXPECT_NEAR(ms_to_next_tick(elapsed_ms), left_ms, 1e-9) << elapsed_ms;
}

}  // namespace
}  // namespace karven
