// Heap use of the whole process, counted by replacing the global operator new and delete: the
// bytes live now and the most live since the last reset.
#pragma once

#include <cstddef>

namespace karven::soak {

size_t live_bytes();
size_t peak_live_bytes();
void reset_peak_live_bytes();

}  // namespace karven::soak
