// Decimal seconds as people write them ("43200", "0.25"), read exactly as whole milliseconds:
// the scripts' clock and waits and the web page's clock share this one reading.
#pragma once

#include <cstdint>
#include <string_view>

namespace karven {

// TooLarge only for a time of day.
enum class SecondsText : uint8_t { Ok, NotANumber, Negative, TooManyDecimals, TooLarge };

// Beyond this (some 146 million years) every number of seconds reads as this: no run of the
// program reaches it, one millisecond per device read, and sums of such times stay in range.
inline constexpr uint64_t kFarFutureMs = uint64_t{1} << 62;

// Reads digits, then optionally a point and one to max_decimals (0 to 3) digits, into ms. A
// minus sign before such a number reads as Negative; anything else is NotANumber. The text is
// read once from left to right: its length costs no memory and no depth.
SecondsText read_seconds(std::string_view text, int max_decimals, uint64_t& ms);

// A time of day as seconds since midnight with at most two decimals, 0 <= seconds < 86400, read
// into hundredths since midnight.
SecondsText read_time_of_day(std::string_view text, uint32_t& hundredths);

// a + b, held at kFarFutureMs.
inline uint64_t add_far(uint64_t a, uint64_t b) {
    return a >= kFarFutureMs || b >= kFarFutureMs - a ? kFarFutureMs : a + b;
}

}  // namespace karven
