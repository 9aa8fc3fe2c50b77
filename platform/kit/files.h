// Whole files written at once: a screen file, a screenshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace karven {

// Writes bytes to path, replacing what was there; false with the system's reason in reason. The
// file is whole or untouched: the bytes go to a new file in the same folder, which takes the
// name only once all are written. A path that names something other than a plain file (a FIFO,
// a device, a folder) is refused, not written to or waited on.
bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason);

// Flushes standard output; false when anything written to it did not reach it (closed, a full
// device).
bool standard_output_written();

}  // namespace karven
