// The desktop window that shows the picture: resizable, letterboxed at 4:3, sharp (nearest
// pixel). It draws straight into the window's own surface, without a renderer or GL, so that
// it starts quickly and stays small, and it sends the desktop only the part of the picture
// that changed: a blinking cursor or a moving pointer costs next to nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/view.h"

namespace karven {
struct WindowOptions;
}

namespace karven::sdl {

class Window {
public:
    // Opens the window titled "KARVEN" with the options' size (reduced, with a message, to what
    // fits the desktop), full screen and icon, and shows a first, black frame at once. It cannot
    // be made smaller than 640 x 480. Throws std::runtime_error when no window can be opened.
    explicit Window(const WindowOptions& options);

    // Shows an RGB picture of width x height, 4:3 in the middle of the window.
    void show(const std::vector<uint8_t>& rgb, int width, int height);
    // The next show draws the whole window again (it was uncovered or resized).
    void invalidate() { valid_ = false; }
    // Returns whether the window is now in full screen.
    bool toggle_fullscreen();
    // The title says when the keyboard types the Cyrillic layout: "KARVEN — РУС".
    void show_layout(bool cyrillic);
    // A note after the title ("KARVEN — saved karven-....png"), until the next one; "" for none.
    void show_note(const std::string& note);
    // The title says hints while they are shown: "KARVEN — hints".
    void show_hints(bool on);

    // Where the picture stands in the window.
    Rect picture_rect() const;
    // The shortest time between two frames: the display's refresh period.
    int frame_interval_ms() const { return frame_interval_ms_; }

private:
    // The hints go before the video starts: no signal handlers of SDL's own and no GL-backed
    // window surface.
    static bool set_hints();
    // Draws the window pixels of area (from the corner of the picture rectangle r) from their
    // source pixels into the window surface.
    void draw(SDL_Surface* surface, const Rect& r, const SDL_Rect& area);
    void set_fullscreen(bool on);
    void set_title();
    // Where the picture stands in a window of this size.
    Rect picture_in(int window_w, int window_h) const;

    bool hints_set_ = set_hints();
    Subsystem video_{SDL_INIT_VIDEO};
    WindowPtr window_;
    int frame_interval_ms_ = 16;
    // On an X display without a window manager nobody acts on a request for full screen: the
    // window then covers the display itself, and goes back to where it was.
    bool managed_ = true;
    bool fullscreen_ = false;
    SDL_Rect windowed_{};
    bool integer_scaling_ = false;
    bool cyrillic_ = false;
    std::string note_;
    bool hints_ = false;

    // What the window shows now.
    bool valid_ = false;
    SDL_Surface* shown_surface_ = nullptr;
    Rect shown_rect_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgb_;
    std::vector<int> source_x_;  // for each column of the picture rectangle, its source column
    std::vector<int> source_y_;
};

}  // namespace karven::sdl
