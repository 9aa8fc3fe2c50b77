// The frame that a window manager puts around the window (its title bar and borders), and the
// first size of the window, which must fit the desktop frame included.
#pragma once

#include "platform/sdl/sdl_handles.h"

namespace karven::sdl {

// Pixels of frame on each side of the window's picture area; all 0 where nobody frames it.
struct Frame {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The frame the window will have, asked before it shows: on X the _NET_FRAME_EXTENTS that the
// window manager sets when asked by _NET_REQUEST_FRAME_EXTENTS (at most 0.3 s of waiting, and
// none where the manager does not offer it), elsewhere SDL's border size, where it knows one.
Frame window_frame(SDL_Window* window);

// The scale of the first window: the requested one (0: the largest), reduced to the largest
// whole multiple of 640 x 480 whose window, frame included, fits the usable area; at least 1.
int fitting_scale(int requested, int usable_w, int usable_h, const Frame& frame);

}  // namespace karven::sdl
