// Whole files written at once: a screen file, a screenshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace karven {

// Writes bytes to path, replacing what was there; false with the system's reason in reason.
bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason);

}  // namespace karven
