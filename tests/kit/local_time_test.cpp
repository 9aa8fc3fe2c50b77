#include "platform/kit/local_time.h"

#include <gtest/gtest.h>

#include <ctime>

namespace karven {
namespace {

// The thread-safe call of each system gives what the C library's own localtime gives, past 2038
// too (time_t is 64 bits on both).
TEST(LocalTime, IsTheCLibrarysLocalTime) {
    for (const std::time_t t : {std::time_t{0}, std::time_t{1'000'000'000}, std::time_t{2'147'483'647},
                                std::time_t{4'102'444'800}, std::time(nullptr)}) {
        const std::tm got = local_time(t);
        const std::tm want = *std::localtime(&t);
        EXPECT_EQ(got.tm_year, want.tm_year) << t;
        EXPECT_EQ(got.tm_yday, want.tm_yday) << t;
        EXPECT_EQ(got.tm_hour, want.tm_hour) << t;
        EXPECT_EQ(got.tm_min, want.tm_min) << t;
        EXPECT_EQ(got.tm_sec, want.tm_sec) << t;
    }
}

}  // namespace
}  // namespace karven
