/*
 * Owns the SDL window from the choice of video driver to the pixels of each frame. The constructor
 * opens the window hidden, sizes it to the desktop, shows it, then blackens it. After that show()
 * compares each new picture with the kept copy in rgb_ and has draw() scale only the changed
 * rectangle through two lookup tables, one for columns and one for rows. Those tables, the copy,
 * the picture's rectangle and the surface belong together: they are rebuilt in one go when size or
 * surface changes, or once set_fullscreen() has cleared valid_. Where no window manager runs on X,
 * fullscreen is imitated by moving and resizing the window.
 */
#include "platform/sdl/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#if KARVEN_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#endif

#include "platform/sdl/displays.h"
#include "platform/sdl/frame.h"
#include "platform/sdl/window_host.h"

namespace karven::sdl {

namespace {

// Reads SDL's error text at once, so call it directly after the SDL call that failed, before
// another can replace the message.
[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

// The first index of a rising map whose value is at least v.
int first_at_least(const std::vector<int>& map, int v) {
    // Gives map.size() when every value is below v, which makes it usable for the exclusive end of
    // a range too.
    return static_cast<int>(std::lower_bound(map.begin(), map.end(), v) - map.begin());
}

// The unit of the scale as well as the smallest window: scale 2 opens at 1280 x 960.
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 480;

// An empty SDL_VIDEODRIVER counts as not set. When the user did name a driver, the constructor
// accepts even "dummy" or "offscreen".
bool driver_asked() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && *asked != '\0';
}

// Whether a window manager looks after the window: on X, one that has announced itself on the
// root window; elsewhere always.
bool managed(SDL_Window* window) {
#if KARVEN_HAVE_X11
    SDL_SysWMinfo info;
    // SDL checks this version to know the layout of the struct, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // With True the atom is only looked up, not created: None means that no client of this X
    // server has ever used the name, so no manager has announced itself.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    const bool announced = status == Success && type == XA_WINDOW && count == 1;
    // Xlib allocates the value, and the caller has to free it whether or not it was the type hoped
    // for.
    if (data != nullptr) XFree(data);
    return announced;
#else
    (void)window;
    return true;
#endif
}

// Sets the title on an X window as UTF-8, which SDL does not: it converts the title through the
// C library's locale, "C" in this program, which has no Cyrillic letters.
void set_x11_title(SDL_Window* window, const char* title) {
#if KARVEN_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(title);
    // The length is in bytes, not letters, matching the format of 8 bits passed below.
    const int length = static_cast<int>(std::strlen(title));
    // Both properties are replaced, so that a manager reading only the older WM_NAME shows the
    // same text.
    for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
        XChangeProperty(display, info.info.x11.window, XInternAtom(display, name, False), utf8, 8, PropModeReplace,
                        bytes, length);
    }
    // Xlib queues requests; without the flush the title could wait until something else is sent.
    XFlush(display);
#else
    (void)window;
    (void)title;
#endif
}

}  // namespace

// Must run before the video subsystem starts, since SDL picks its driver then. The first hint
// leaves SIGINT and SIGTERM to the program's own handlers, and the second keeps the window surface
// in plain memory rather than behind a renderer.
bool Window::set_hints() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!driver_asked()) {
        const char* driver = video_driver_for(SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"));
        if (driver != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    }
    return true;
}

Window::Window(const WindowOptions& options) : integer_scaling_(options.integer_scaling) {
    // Where no display can be opened SDL fails, or falls back to a driver that shows nothing:
    // the game would run unseen.
    const char* driver = video_.ok() ? SDL_GetCurrentVideoDriver() : nullptr;
    // Tested before the plain failure below, so that a missing display is explained in terms of
    // the display variables rather than by SDL's own error text.
    if (!driver_asked() &&
        (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        throw std::runtime_error(no_display_message(SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY")));
    }
    if (!video_.ok()) fail("cannot start the video");
    // The window is sized while it is still hidden, once its frame is known, so that it shows
    // whole, title bar and borders included, at its first size.
    window_.reset(SDL_CreateWindow("KARVEN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kMinimumWidth,
                                   kMinimumHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
    if (!window_) fail("cannot open the window");
    SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
    // Needed before the frame is measured and before set_fullscreen(), which both depend on it.
    managed_ = managed(window_.get());
    SDL_Rect usable{};
    // Used as it stands only when the desktop's size is unknown; a request of 0, meaning the
    // largest, then becomes 1.
    int scale = std::max(options.scale, 1);
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const Frame frame = managed_ ? window_frame(window_.get()) : Frame{};
        scale = fitting_scale(options.scale, usable.w, usable.h, frame);
        if (options.scale > scale) {
            std::fprintf(stderr,
                         "karven: --scale %d is larger than the desktop (%d x %d): the window opens at --scale %d\n",
                         options.scale, usable.w, usable.h, scale);
        }
        const int w = kMinimumWidth * scale;
        const int h = kMinimumHeight * scale;
        SDL_SetWindowSize(window_.get(), w, h);
        // In the middle of the usable area, frame included.
        SDL_SetWindowPosition(window_.get(), usable.x + frame.left + (usable.w - w - frame.left - frame.right) / 2,
                              usable.y + frame.top + (usable.h - h - frame.top - frame.bottom) / 2);
    } else {
        SDL_SetWindowSize(window_.get(), kMinimumWidth * scale, kMinimumHeight * scale);
    }
    SDL_ShowWindow(window_.get());

    const std::vector<uint8_t>& icon = options.icon_rgb;
    // The exact size is required because SDL reads width * height * 3 bytes through the bare
    // pointer. The surface borrows those bytes and is gone by the end of this block, while the
    // options still live.
    if (options.icon_width > 0 && options.icon_height > 0 &&
        icon.size() == static_cast<size_t>(options.icon_width) * static_cast<size_t>(options.icon_height) * 3) {
        // SDL only reads the pixels, though its signature asks for a writable pointer.
        SurfacePtr icon_surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.data()),
                                                                   options.icon_width, options.icon_height, 24,
                                                                   options.icon_width * 3, SDL_PIXELFORMAT_RGB24));
        if (icon_surface) SDL_SetWindowIcon(window_.get(), icon_surface.get());
    }

    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0) {
        // Whole milliseconds, rounded down: 60 Hz gives 16. Without a known rate the member keeps
        // its earlier value.
        frame_interval_ms_ = 1000 / mode.refresh_rate;
    }
    if (options.fullscreen) set_fullscreen(true);
    SDL_ShowCursor(SDL_DISABLE);
    // Fetched after the sizing and the switch to fullscreen, because a change of size makes SDL
    // replace the window's surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr) fail("cannot draw in the window");
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_.get());
}

void Window::show(const std::vector<uint8_t>& rgb, int width, int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (width <= 0 || height <= 0 || rgb.size() < count * 3) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr) return;
    const Rect r = picture_in(surface->w, surface->h);
    if (r.w <= 0 || r.h <= 0) return;

    // A new surface holds none of the old pixels, and a new rectangle or picture size makes the
    // lookup tables wrong, so each of these forces a full redraw. valid_ also guards the
    // comparison below, which reads rgb_ as a picture of the same size.
    const bool whole = !valid_ || surface != shown_surface_ || r.x != shown_rect_.x || r.y != shown_rect_.y ||
                       r.w != shown_rect_.w || r.h != shown_rect_.h || width != width_ || height != height_;
    int x0 = 0, y0 = 0, x1 = width, y1 = height;
    if (!whole) {
        // The rows and columns that changed since the last frame.
        y0 = height;
        y1 = 0;
        x0 = width;
        x1 = 0;
        const size_t row_bytes = static_cast<size_t>(width) * 3;
        for (int y = 0; y < height; ++y) {
            const uint8_t* a = &rgb[static_cast<size_t>(y) * row_bytes];
            const uint8_t* b = &rgb_[static_cast<size_t>(y) * row_bytes];
            if (std::memcmp(a, b, row_bytes) == 0) continue;
            y0 = std::min(y0, y);
            y1 = y + 1;
            // The row is known to differ, so both scans stop inside it without a bounds check.
            int left = 0;
            while (std::memcmp(a + 3 * left, b + 3 * left, 3) == 0) ++left;
            int right = width - 1;
            while (std::memcmp(a + 3 * right, b + 3 * right, 3) == 0) --right;
            x0 = std::min(x0, left);
            x1 = std::max(x1, right + 1);
        }
        if (y0 >= y1) return;
    }
    // Copied before drawing, because draw() takes its pixels from rgb_ and not from the argument.
    rgb_.assign(rgb.begin(), rgb.begin() + static_cast<std::ptrdiff_t>(count * 3));
    if (whole) {
        width_ = width;
        height_ = height;
        shown_rect_ = r;
        shown_surface_ = surface;
        source_x_.resize(static_cast<size_t>(r.w));
        source_y_.resize(static_cast<size_t>(r.h));
        for (int x = 0; x < r.w; ++x)
            source_x_[static_cast<size_t>(x)] = static_cast<int>(static_cast<long long>(x) * width / r.w);
        for (int y = 0; y < r.h; ++y)
            source_y_[static_cast<size_t>(y)] = static_cast<int>(static_cast<long long>(y) * height / r.h);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    // The window pixels whose source pixels lie in [x0, x1) x [y0, y1), from the picture's corner.
    const int dx0 = first_at_least(source_x_, x0);
    // A picture 640 wide shown 1280 wide has the columns 0, 0, 1, 1 and so on, so changed columns
    // 10 to 11 (x0 = 10, x1 = 12) become window columns 20 to 23.
    const int dy0 = first_at_least(source_y_, y0);
    const SDL_Rect area{dx0, dy0, first_at_least(source_x_, x1) - dx0, first_at_least(source_y_, y1) - dy0};
    draw(surface, r, area);
    if (whole) {
        SDL_UpdateWindowSurface(window_.get());
        valid_ = true;
        return;
    }
    const SDL_Rect changed{r.x + area.x, r.y + area.y, area.w, area.h};
    // The area can be empty when the picture is shrunk: 800 columns in 640 skip source column 4,
    // and a change there alone touches no window pixel.
    if (changed.w > 0 && changed.h > 0) SDL_UpdateWindowSurfaceRects(window_.get(), &changed, 1);
}

// The area counts from the corner of the picture, and r moves it to its place on the surface. Both
// lookup tables and rgb_ must already match r.
void Window::draw(SDL_Surface* surface, const Rect& r, const SDL_Rect& area) {
    const SDL_PixelFormat* f = surface->format;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int dy = area.y; dy < area.y + area.h; ++dy) {
        const uint8_t* source_row =
            &rgb_[static_cast<size_t>(source_y_[static_cast<size_t>(dy)]) * static_cast<size_t>(width_) * 3];
        uint8_t* row = base + static_cast<ptrdiff_t>(r.y + dy) * surface->pitch;
        for (int dx = area.x; dx < area.x + area.w; ++dx) {
            const uint8_t* c = source_row + static_cast<size_t>(source_x_[static_cast<size_t>(dx)]) * 3;
            uint8_t* p = row + static_cast<ptrdiff_t>(r.x + dx) * f->BytesPerPixel;
            if (f->BytesPerPixel == 4) {
                // Packs the pixel inline to spare a call for each one; the alpha bits, where the
                // format has them, are set to opaque.
                const uint32_t v = (uint32_t{c[0]} >> f->Rloss << f->Rshift) |
                                   (uint32_t{c[1]} >> f->Gloss << f->Gshift) |
                                   (uint32_t{c[2]} >> f->Bloss << f->Bshift) | f->Amask;
                std::memcpy(p, &v, 4);
            } else {
                const Uint32 v = SDL_MapRGB(f, c[0], c[1], c[2]);
                std::memcpy(p, &v, f->BytesPerPixel);  // little-endian: the low bytes are the pixel
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

bool Window::toggle_fullscreen() {
    // Under a manager SDL's own flag is asked, since fullscreen_ is kept up to date only for the
    // unmanaged case.
    const bool on = managed_ ? (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) == 0 : !fullscreen_;
    set_fullscreen(on);
    return on;
}

void Window::set_fullscreen(bool on) {
    valid_ = false;
    if (managed_) {
        SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    // Without this, a second request for fullscreen would save the full display as the windowed
    // place, and the way back would be lost.
    if (on == fullscreen_) return;
    SDL_Window* w = window_.get();
    if (on) {
        SDL_Rect display{};
        // SDL gives a negative index on failure, which falls back to the first display. If the
        // bounds are unknown too, the window stays as it is and fullscreen_ remains false.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &display) != 0) return;
        SDL_GetWindowPosition(w, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(w, &windowed_.w, &windowed_.h);
        SDL_SetWindowPosition(w, display.x, display.y);
        SDL_SetWindowSize(w, display.w, display.h);
        SDL_RaiseWindow(w);
    } else {
        SDL_SetWindowSize(w, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(w, windowed_.x, windowed_.y);
    }
    fullscreen_ = on;
}

void Window::show_layout(bool cyrillic) {
    cyrillic_ = cyrillic;
    set_title();
}

void Window::show_note(const std::string& note) {
    note_ = note;
    set_title();
}

void Window::show_hints(bool on) {
    hints_ = on;
    set_title();
}

// Rebuilds the whole title from the three kept states, so that a change of one keeps the others.
// The X properties are written last, because SDL's call sets the title too and would overwrite
// them.
void Window::set_title() {
    std::string title = cyrillic_ ? "KARVEN \u2014 \u0420\u0423\u0421" : "KARVEN";
    if (hints_) title += " \u2014 hints";
    if (!note_.empty()) title += " \u2014 " + note_;
    SDL_SetWindowTitle(window_.get(), title.c_str());
    set_x11_title(window_.get(), title.c_str());
}

Rect Window::picture_rect() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return picture_in(w, h);
}

// Shared by drawing and by picture_rect(), so that both place the picture by the same rule.
Rect Window::picture_in(int window_w, int window_h) const {
    return integer_scaling_ ? whole_letterbox(window_w, window_h) : letterbox(window_w, window_h);
}

}  // namespace karven::sdl
