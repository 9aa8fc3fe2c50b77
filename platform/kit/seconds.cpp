/*
 * Reads decimal seconds with integer arithmetic alone, so no fraction is rounded. The time of day
 * goes through the same reader and then adds its own upper limit.
 */
#include "platform/kit/seconds.h"

#include <cstddef>

#include "platform/host.h"

namespace karven {

SecondsText read_seconds(std::string_view text, int max_decimals, uint64_t& ms) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Both "5." and ".5" are refused: a point needs digits on each side.
    if (whole.empty() || (point != std::string_view::npos && fraction.empty())) return SecondsText::NotANumber;
    const auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
    if (!digits(whole) || !digits(fraction)) return SecondsText::NotANumber;
    // Tested after the digits, so "-5" is Negative but "-x" is NotANumber.
    if (negative) return SecondsText::Negative;
    if (fraction.size() > static_cast<size_t>(max_decimals)) return SecondsText::TooManyDecimals;
    uint64_t value = 0;
    for (const char c : whole) {
        // Keeps the next step, at most value * 10 + 9000, within kFarFutureMs, so a long number
        // cannot overflow.
        if (value > (kFarFutureMs - 9000) / 10) {
            value = kFarFutureMs;
            break;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0') * 1000;
    }
    // Each decimal weighs a tenth of the last: "0.25" gives 200 + 50 ms.
    uint64_t unit = 100;
    for (const char c : fraction) {
        value = add_far(value, static_cast<uint64_t>(c - '0') * unit);
        unit /= 10;
    }
    ms = value;
    return SecondsText::Ok;
}

SecondsText read_time_of_day(std::string_view text, uint32_t& hundredths) {
    uint64_t ms = 0;
    const SecondsText read = read_seconds(text, 2, ms);
    if (read != SecondsText::Ok) return read;
    // Two decimals at most make ms a multiple of 10, so the division loses nothing.
    if (ms / 10 >= kHundredthsPerDay) return SecondsText::TooLarge;
    hundredths = static_cast<uint32_t>(ms / 10);
    return SecondsText::Ok;
}

}  // namespace karven
