// F12: the picture as the window shows it, saved as a PNG in the current folder; Shift+F12, a
// movie of it, named the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace karven::sdl {

struct ScreenshotSize {
    int width;
    int height;
};

// The size of a screenshot of the picture shown shown_width pixels wide: that width (down to a
// multiple of 4) at 4:3, but never below 1280 x 960 nor above 2560 x 1920, so that a very large
// window still saves a picture of some megabytes in a moment.
ScreenshotSize screenshot_size(int shown_width);

// Scales an RGB picture of width x height to out_w x out_h by nearest pixel; black when the
// picture holds fewer pixels than its size says, nothing when out_w or out_h is not positive.
std::vector<uint8_t> scale_rgb(const std::vector<uint8_t>& rgb, int width, int height, int out_w, int out_h);

// A path for a new screenshot or movie in folder ("" for the current one), from the time of
// day, that names no file there yet: folder/karven-YYYYMMDD-HHMMSS.png (or the ending given),
// with -2, -3 ... before the ending when taken.
std::string new_capture_name(const std::string& folder, const std::string& ending = ".png");

}  // namespace karven::sdl
