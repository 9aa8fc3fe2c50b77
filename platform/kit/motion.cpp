#include "platform/kit/motion.h"

#include <algorithm>
#include <cmath>

namespace karven {
namespace {

constexpr double kMickeysPerPixelX = 8.0 / 8.0;
constexpr double kMickeysPerPixelY = 16.0 / 8.0;
// No desktop moves a pointer this far at once; beyond it a count would leave the range of int.
constexpr double kLargestMickeys = 1'000'000.0;

int whole_mickeys(double& rest) {
    if (!std::isfinite(rest)) rest = 0;
    rest = std::clamp(rest, -kLargestMickeys, kLargestMickeys);
    const double whole = std::trunc(rest);
    rest -= whole;
    return static_cast<int>(whole);
}

}  // namespace

Mickeys MickeyCarry::convert(double dx, double dy) {
    rest_x_ += dx * kMickeysPerPixelX;
    rest_y_ += dy * kMickeysPerPixelY;
    return {whole_mickeys(rest_x_), whole_mickeys(rest_y_)};
}

}  // namespace karven
