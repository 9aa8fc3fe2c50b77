// The local time of day, from the system's own thread-safe call.
#pragma once

#include <ctime>

namespace karven {

std::tm local_time(std::time_t seconds);

}  // namespace karven
