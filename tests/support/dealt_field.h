// The field the game deals at start-up, for the tests and benchmarks of the analyst: the random
// numbers seeded from the time of day, the Receiver's cell drawn first, then each
// Transmitter's, drawn again while it meets an earlier one. A test holds it to the game's own.
#pragma once

#include <cmath>
#include <cstdint>

#include "analyst/play.h"
#include "platform/devices.h"

namespace karven::analyst {

// The first field of a run that starts at the time of day clock_hundredths.
inline Field dealt_field(uint32_t clock_hundredths) {
    Random random;
    random.seed(static_cast<double>(clock_seconds(clock_hundredths)));
    const auto coordinate = [&] { return static_cast<int>(std::floor(random.next() * 9.0f + 1.0f)); };
    coordinate();  // the Receiver's column and row
    coordinate();
    Field field{};
    for (int i = 0; i < kTransmitters; ++i) {
        bool taken = true;
        while (taken) {
            const int column = coordinate();
            field[i] = cell_at(column, coordinate());
            taken = false;
            for (int j = 0; j < i; ++j) taken = taken || field[j] == field[i];
        }
    }
    return field;
}

}  // namespace karven::analyst
