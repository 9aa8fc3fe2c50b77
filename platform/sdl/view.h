// Where the picture stands in the window. The picture keeps the 4:3 shape of the monitor it was made for, whatever its
// size in pixels, and stands centred in the window with black bars where the window's shape differs.
#pragma once

namespace karven::sdl {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The largest 4:3 rectangle centred in a window of this size.
Rect letterbox(int window_w, int window_h);

// The largest whole multiple of 640 x 480 that fits the given area, at least 1.
int largest_scale(int area_w, int area_h);

// With integer scaling: the largest whole multiple of 640 x 480 centred in the window, so that
// every picture pixel is the same number of window pixels; the letterbox of a window smaller
// than 640 x 480.
Rect whole_letterbox(int window_w, int window_h);

}  // namespace karven::sdl
