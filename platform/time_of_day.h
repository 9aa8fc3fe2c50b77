// Time of day as the program reads it: seconds since midnight, falling back to 0 at midnight.
#pragma once

namespace karven {

// The seconds from t0 to now, two readings of the clock; a negative difference is taken across
// midnight. In the precision of the readings (float as read, or double as widened).
template <typename Seconds>
Seconds seconds_since(Seconds t0, Seconds now) {
    const Seconds d = now - t0;
    return d < Seconds(0) ? d + Seconds(86400) : d;
}

}  // namespace karven
