#include "platform/kit/clock.h"

#include <algorithm>
#include <cmath>

namespace karven {
namespace {

// A time before the start, or one that is no number, counts as the start; one beyond any run
// stays within the range of the count.
double sane_elapsed(double elapsed_ms) { return elapsed_ms > 0.0 ? std::min(elapsed_ms, 1e15) : 0.0; }

}  // namespace

uint32_t ticking_clock(uint32_t start_hundredths, double elapsed_ms) {
    const double ticks = std::floor(sane_elapsed(elapsed_ms) / kTimerTickMs);
    const auto elapsed_hundredths = static_cast<uint64_t>(ticks * kTimerTickMs / 10.0);
    return wrap_day(start_hundredths + elapsed_hundredths);
}

double ms_to_next_tick(double elapsed_ms) {
    elapsed_ms = sane_elapsed(elapsed_ms);
    return std::max(0.0, (std::floor(elapsed_ms / kTimerTickMs) + 1.0) * kTimerTickMs - elapsed_ms);
}

}  // namespace karven
