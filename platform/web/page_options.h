// What the page's address asks of the web host: `?clock=SECONDS` pins the time of day at start
// (seconds since midnight with at most two decimals, 0 <= SECONDS < 86400), so that one address
// always gives the same Field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace karven {

// Reads the value of the clock parameter into hundredths since midnight. Returns false, with a
// message naming the parameter and the value in error, when it is not such a time.
bool parse_clock_parameter(std::string_view text, uint32_t& hundredths, std::string& error);

}  // namespace karven
