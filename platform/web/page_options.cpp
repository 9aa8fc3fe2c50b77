/*
 * Leaves the parsing to read_time_of_day and writes error only on failure, so a caller can test it
 * for emptiness.
 */
#include "platform/web/page_options.h"

#include "platform/kit/seconds.h"

namespace karven {

bool parse_clock_parameter(std::string_view text, uint32_t& hundredths, std::string& error) {
    if (read_time_of_day(text, hundredths) == SecondsText::Ok) return true;
    error =
        "clock=" + std::string(text) + ": wants the time of day in seconds, 0 to 86399.99 with at most two decimals";
    return false;
}

}  // namespace karven
