/*
 * Turns a start time into a field by repeating a fixed sequence of random draws, so the order of
 * calls matters.
 */
#include "analyst/deal.h"

#include <cmath>

#include "platform/devices.h"

namespace karven::analyst {

Field deal_field(uint32_t clock_hundredths) {
    Random random;
    random.seed(static_cast<double>(clock_seconds(clock_hundredths)));
    const auto coordinate = [&] { return static_cast<int>(std::floor(random.next() * 9.0f + 1.0f)); };
    coordinate();  // the Receiver's column and row
    coordinate();
    Field field{};
    for (int i = 0; i < kTransmitters; ++i) {
        bool taken = true;
        while (taken) {
            // Drawn in its own statement because C++ leaves the order of two calls within one
            // argument list open.
            const int column = coordinate();
            field[i] = cell_at(column, coordinate());
            taken = false;
            for (int j = 0; j < i; ++j) taken = taken || field[j] == field[i];
        }
    }
    return field;
}

}  // namespace karven::analyst
