#include "platform/numbers.h"

#include <cmath>
#include <limits>

namespace karven {

int round_half_even(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    if (value <= kLowest) return std::numeric_limits<int>::min();
    if (value >= kHighest) return std::numeric_limits<int>::max();
    // nearbyint follows the current rounding mode, which is to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

std::string decimal_text(long value) {
    if (value < 0) return "-" + std::to_string(0ULL - static_cast<unsigned long long>(value));
    return " " + std::to_string(value);
}

}  // namespace karven
