// The desktop window that shows the picture: resizable, letterboxed at 4:3, sharp (nearest
// pixel), drawn by SDL's software renderer so that it starts quickly and stays small.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/view.h"

namespace karven::sdl {

class Window {
public:
    // Opens the window titled "KARVEN" and shows a first, black frame at once. scale: the size
    // as a multiple of 640 x 480, 0 for the largest that fits the desktop. Throws
    // std::runtime_error when no window can be opened.
    Window(int scale, bool fullscreen);

    // Shows an RGB picture of width x height, 4:3 in the middle of the window.
    void show(const std::vector<uint8_t>& rgb, int width, int height);
    void toggle_fullscreen();

    // Where the picture stands, in window coordinates (those of pointer motion) and in the
    // renderer's pixels.
    Rect picture_in_window() const;
    Rect picture_in_pixels() const;
    // The shortest time between two frames: the display's refresh period.
    int frame_interval_ms() const { return frame_interval_ms_; }

private:
    // The hints go before the video starts: no signal handlers of SDL's own, the software
    // renderer without a GL-backed framebuffer, and nearest-pixel scaling.
    static bool set_hints();

    bool hints_set_ = set_hints();
    Subsystem video_{SDL_INIT_VIDEO};
    WindowPtr window_;
    RendererPtr renderer_;
    TexturePtr texture_;
    int texture_w_ = 0;
    int texture_h_ = 0;
    std::vector<uint32_t> pixels_;
    int frame_interval_ms_ = 16;
};

}  // namespace karven::sdl
