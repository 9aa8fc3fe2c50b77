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

// Standard streams that the caller left closed are held open on /dev/null the wrong way round
// (input for writing, output for reading): using them still fails as it would on a closed stream,
// and no file or connection opened later takes their number and receives what was meant for
// them. On Windows, missing streams are first taken from the console of the program that started
// this one, when there is one, and every stream is made binary (a "\n" stays one byte). Call it
// first thing in main.
void hold_closed_standard_streams();

// Flushes standard output; false when anything written to it did not reach it (closed, a full
// device).
bool standard_output_written();

}  // namespace karven
