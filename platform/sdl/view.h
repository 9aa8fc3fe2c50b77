// Where the picture stands in the window, and how host pointer motion becomes mouse motion.
// The picture keeps the 4:3 shape of the monitor it was made for, whatever its size in pixels,
// and stands centred in the window with black bars where the window's shape differs.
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

// Turns host pointer motion over the picture into mickeys: at the game's ratio of 8 mickeys
// per 8 pixels across and 16 per 8 down, one host pixel moves the pointer as far as one
// picture pixel is wide or tall on the screen; a larger ratio makes it proportionally slower.
// Fractions of a mickey are kept for the next motion.
class MotionToMickeys {
public:
    struct Mickeys {
        int x = 0;
        int y = 0;
    };
    // dx, dy: host motion in window pixels; picture: where the picture stands; the picture is
    // mouse_w x mouse_h in mouse driver pixels.
    Mickeys convert(int dx, int dy, const Rect& picture, int mouse_w, int mouse_h);

private:
    double rest_x_ = 0;
    double rest_y_ = 0;
};

}  // namespace karven::sdl
