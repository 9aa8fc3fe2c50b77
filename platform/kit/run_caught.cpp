/*
 * Turns a finished run into an optional stderr line and exit status.
 */
#include "platform/kit/run_caught.h"

#include <cstdio>

namespace karven {

int report_end(const RunEnd& end) {
    if (!end.error.empty()) std::fprintf(stderr, "karven: %s\n", end.error.c_str());
    return end.exit_status;
}

}  // namespace karven
