// The hosts' clocks. A device read answers the time of day in whole hundredths of a second
// since midnight; every host counts its own time and turns it into that answer here, so the
// day wraps at midnight in one place.
#pragma once

#include <cstdint>

#include "platform/host.h"

namespace karven {

inline constexpr uint64_t kMsPerDay = 86'400'000;

// Hundredths since some midnight, any number of days on, as the time of day: 0 .. 8'639'999.
constexpr uint32_t wrap_day(uint64_t hundredths) { return static_cast<uint32_t>(hundredths % kHundredthsPerDay); }

// A time in ms since some midnight as the clock shows it: the whole hundredths of that day.
constexpr uint32_t hundredths_of_day(uint64_t ms) { return wrap_day(ms / 10); }

// The virtual clock of the headless and window hosts: it starts at a time of day and moves on by
// exactly 1 ms at every device read, so that the same input at the same reads gives the same run.
class VirtualClock {
public:
    // start_ms: the time of day of the first read, in ms since midnight.
    explicit VirtualClock(uint64_t start_ms = 0)
        : start_ms_(start_ms),
          now_ms_(start_ms),
          hundredths_(hundredths_of_day(start_ms)),
          ms_in_hundredth_(static_cast<uint32_t>(start_ms % 10)) {}

    // One device read: the time of day at it, in hundredths; then 1 ms passes. Counted on, not
    // divided out, as a run makes billions of them.
    uint32_t read() {
        const uint32_t now = hundredths_;
        ++now_ms_;
        if (++ms_in_hundredth_ == 10) {
            ms_in_hundredth_ = 0;
            if (++hundredths_ == kHundredthsPerDay) hundredths_ = 0;
        }
        return now;
    }

    // The time of the next read, in ms since the midnight before the start (it does not wrap).
    uint64_t now_ms() const { return now_ms_; }
    // The ms since the start: the number of reads so far.
    uint64_t elapsed_ms() const { return now_ms_ - start_ms_; }

private:
    uint64_t start_ms_;
    uint64_t now_ms_;
    uint32_t hundredths_;       // hundredths_of_day(now_ms_)
    uint32_t ms_in_hundredth_;  // now_ms_ % 10
};

// The clock of the page: held to real time, it moves on at the PC timer's tick, 65536 periods of
// 1.193182 MHz (about 18.2 times a second, in steps of 5 or 6 hundredths), as the DOS clock did.
inline constexpr double kTimerTickMs = 65536.0 / 1193.182;

// The time of day, in hundredths, elapsed_ms of real time after a start at start_hundredths:
// the whole ticks that have passed, counted in whole hundredths.
uint32_t ticking_clock(uint32_t start_hundredths, double elapsed_ms);
// How long after elapsed_ms the next tick comes (never negative).
double ms_to_next_tick(double elapsed_ms);

}  // namespace karven
