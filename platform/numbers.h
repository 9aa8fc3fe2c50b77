// Number helpers shared by the whole program: the conversion of single-precision values to
// integers, and the decimal text of numbers as the program prints them.
#pragma once

#include <cstdint>
#include <string>

namespace karven {

// The nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0). Values beyond the
// int range saturate at its ends; NaN gives 0.
int round_half_even(double value);

// The decimal text of a whole number: a blank before a number that is not negative, a minus
// sign before a negative one ("  5" is never produced: 5 gives " 5", -3 gives "-3").
std::string decimal_text(long value);

}  // namespace karven
