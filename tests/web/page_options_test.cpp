/*
 * Feeds texts to parse_clock_parameter and checks its answer, the hundredths of a second it writes
 * and, for refused texts, the error it leaves.
 */
#include "platform/web/page_options.h"

#include <gtest/gtest.h>

#include <string>

namespace karven {
namespace {

TEST(ClockParameter, TakesSecondsSinceMidnightWithUpToTwoDecimals) {
    const struct {
        const char* text;
        uint32_t hundredths;
    } cases[] = {
        {"0", 0},     {"43200", 4'320'000}, {"43200.37", 4'320'037}, {"43200.5", 4'320'050}, {"86399.99", 8'639'999},
        {"007", 700},
    };
    for (const auto& c : cases) {
        // Starts at 1, a value not in the table, so that "0" passes only if the parser writes its
        // result.
        uint32_t hundredths = 1;
        std::string error;
        EXPECT_TRUE(parse_clock_parameter(c.text, hundredths, error)) << c.text << ": " << error;
        EXPECT_EQ(hundredths, c.hundredths) << c.text;
    }
}

TEST(ClockParameter, RefusesWhatIsNotATimeOfDay) {
    for (const char* text :
         {"", "86400", "99999999", "-1", "+5", "12.", ".5", "1.234", "12:00", "1e3", "43200 ", "noon"}) {
        // A refused text must leave the caller's value alone, so 7 has to survive the call.
        uint32_t hundredths = 7;
        std::string error;
        EXPECT_FALSE(parse_clock_parameter(text, hundredths, error)) << text;
        EXPECT_NE(error.find(std::string("clock=") + text + ":"), std::string::npos) << error;
        EXPECT_EQ(hundredths, 7u) << text;
    }
}

}  // namespace
}  // namespace karven
