/*
 * Passes run_caught functions that return or throw and checks how each ending becomes a RunEnd. A
 * host's stop keeps its own status and has no error text, while other exceptions share one status
 * and differ by their message.
 */
#include "platform/kit/run_caught.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace karven {
namespace {

TEST(RunCaught, GivesTheStatusOfHowTheRunEnded) {
    const RunEnd returned = run_caught([] { return 5; });
    EXPECT_EQ(returned.exit_status, 5);
    EXPECT_FALSE(returned.host_stopped);
    EXPECT_EQ(returned.error, "");

    // The return type is spelled out because a lambda that only throws would deduce void.
    const RunEnd stopped = run_caught([]() -> int { throw HostStop{kExitTimeLimit}; });
    EXPECT_EQ(stopped.exit_status, kExitTimeLimit);
    EXPECT_TRUE(stopped.host_stopped);
    EXPECT_EQ(stopped.error, "");

    const RunEnd programming = run_caught([]() -> int { throw ScreenError("set_pixel: colour 16"); });
    EXPECT_EQ(programming.exit_status, kExitProgrammingError);
    // error carries the prefix for the reader; what keeps the bare message.
    EXPECT_EQ(programming.error, "programming error: set_pixel: colour 16");
    EXPECT_EQ(programming.what, "set_pixel: colour 16");

    const RunEnd internal = run_caught([]() -> int { throw std::runtime_error("out of luck"); });
    EXPECT_EQ(internal.exit_status, kExitProgrammingError);
    EXPECT_EQ(internal.error, "internal error: out of luck");

    // Memory that runs out is said as such, not as the library's name for it.
    const RunEnd memory = run_caught([]() -> int { throw std::bad_alloc(); });
    EXPECT_EQ(memory.exit_status, kExitProgrammingError);
    EXPECT_EQ(memory.error, "out of memory");
}

}  // namespace
}  // namespace karven
