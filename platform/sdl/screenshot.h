// F12: the picture as the window shows it, saved as a PNG in the current folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace karven::sdl {

// Scales an RGB picture of width x height to out_w x out_h by nearest pixel; black when the
// picture holds fewer pixels than its size says, nothing when out_w or out_h is not positive.
std::vector<uint8_t> scale_rgb(const std::vector<uint8_t>& rgb, int width, int height, int out_w, int out_h);

// A file name for a new screenshot in the current folder, from the time of day, that names no
// file there yet: karven-YYYYMMDD-HHMMSS.png, with -2, -3 ... after it when taken.
std::string new_screenshot_name();

}  // namespace karven::sdl
