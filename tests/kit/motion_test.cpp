/*
 * Feeds pointer motion in pixels to a MickeyCarry step by step and compares the whole mickeys it
 * hands out. The carry lives for one case, so a later step also sees the fractions left by earlier
 * ones.
 */
#include "platform/kit/motion.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace karven {
namespace {

struct Step {
    double dx, dy;
    int x, y;  // mickeys given
};

TEST(MickeyCarry, OnePixelIsOneMickeyAcrossAndTwoDownWithFractionsCarried) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // In the third case y runs 0.4 * 2 = 0.8, then 0.8 - 0.4 = 0.4, then 0.4 - 2 = -1.6.
    // Truncation toward zero makes that 0, 0 and -1.
    for (const Case& c : {
             Case{"whole pixels", {{3, 5, 3, 10}, {-2, -1, -2, -2}}},
             Case{"halves add up", {{0.5, 0.25, 0, 0}, {0.5, 0.25, 1, 1}}},
             Case{"a step back takes back the carried part first", {{0.75, 0.4, 0, 0}, {-0.5, -0.2, 0, 0}, {-0.5, -1, 0, -1}}},
             Case{"fractions go toward zero either way", {{-0.9, -0.3, 0, 0}, {-0.2, 0, -1, 0}}},
             Case{"motion that is no number is dropped", {{nan, nan, 0, 0}, {1, 1, 1, 2}}},
             Case{"a jump no desktop makes stays in range", {{1e300, -1e300, 1'000'000, -1'000'000}}},
         }) {
        MickeyCarry carry;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            const Mickeys m = carry.convert(s.dx, s.dy);
            EXPECT_EQ(m.x, s.x) << c.what << ", step " << i;
            EXPECT_EQ(m.y, s.y) << c.what << ", step " << i;
        }
    }
}

}  // namespace
}  // namespace karven
