/*
 * Turns seconds into local calendar fields; the two platforms' calls take their arguments in
 * opposite order.
 */
#include "platform/kit/local_time.h"

namespace karven {

std::tm local_time(std::time_t seconds) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return local;
}

}  // namespace karven
