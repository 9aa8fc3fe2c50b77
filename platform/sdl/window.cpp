#include "platform/sdl/window.h"

#include <stdexcept>
#include <string>

#include "platform/sdl/icon.h"

namespace karven::sdl {

namespace {

[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

}  // namespace

bool Window::set_hints() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    return true;
}

Window::Window(int scale, bool fullscreen) {
    if (!video_.ok()) fail("cannot start the video");
    if (scale <= 0) {
        SDL_Rect usable{};
        scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? largest_scale(usable.w, usable.h) : 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow("KARVEN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale, 480 * scale, flags));
    if (!window_) fail("cannot open the window");
    SDL_SetWindowMinimumSize(window_.get(), 320, 240);

    std::vector<uint8_t> icon = transmitter_icon_rgb();
    SurfacePtr icon_surface(SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), kIconWidth, kIconHeight, 24,
                                                               kIconWidth * 3, SDL_PIXELFORMAT_RGB24));
    if (icon_surface) SDL_SetWindowIcon(window_.get(), icon_surface.get());

    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) fail("cannot draw in the window");

    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0) {
        frame_interval_ms_ = 1000 / mode.refresh_rate;
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderPresent(renderer_.get());
}

void Window::show(const std::vector<uint8_t>& rgb, int width, int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (width <= 0 || height <= 0 || rgb.size() < count * 3) return;
    if (!texture_ || texture_w_ != width || texture_h_ != height) {
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height));
        if (!texture_) return;
        texture_w_ = width;
        texture_h_ = height;
    }
    pixels_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        pixels_[i] = (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    }
    SDL_UpdateTexture(texture_.get(), nullptr, pixels_.data(), width * 4);
    const Rect r = picture_in_pixels();
    const SDL_Rect dest{r.x, r.y, r.w, r.h};
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dest);
    SDL_RenderPresent(renderer_.get());
}

void Window::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Rect Window::picture_in_window() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return letterbox(w, h);
}

Rect Window::picture_in_pixels() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return letterbox(w, h);
}

}  // namespace karven::sdl
