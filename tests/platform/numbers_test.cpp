/*
 * Checks rounding of a double to an int and the text form of whole numbers against small tables.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace karven {
namespace {

TEST(Numbers, RoundsHalvesToEvenAndSaturates) {
    const std::pair<double, int> cases[] = {
        {2.5, 2},        {3.5, 4},  {-0.5, 0},       {-1.5, -2},       {-2.5, -2},
        {0.49999997, 0}, {2.51, 3}, {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; values too large stop at
    // the int limits and NaN gives 0.
    for (const auto& [x, expected] : cases) EXPECT_EQ(round_half_even(x), expected) << x;
}

TEST(Numbers, DecimalTextHasABlankOrAMinusBeforeTheDigits) {
    for (const auto& [value, text] : std::vector<std::pair<long, std::string>>{
             {0, " 0"}, {5, " 5"}, {-3, "-3"}, {1000, " 1000"}, {-32768, "-32768"}}) {
        EXPECT_EQ(decimal_text(value), text) << value;
    }
}

}  // namespace
}  // namespace karven
