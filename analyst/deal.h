// The field the game deals at start-up: the random numbers seeded from the time of day, the
// Receiver's cell drawn first, then each Transmitter's, drawn again while it meets an earlier one.
#pragma once

#include <array>
#include <cstdint>

#include "analyst/position.h"

namespace karven::analyst {

using Field = std::array<int, kTransmitters>;  // the Transmitters' cells, in the order dealt

// The first field of a run that starts at the time of day clock_hundredths.
Field deal_field(uint32_t clock_hundredths);

}  // namespace karven::analyst
