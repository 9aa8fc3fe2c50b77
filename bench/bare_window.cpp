// The yardstick for the window's benchmarks: the least an SDL program can do. It waits on events
// 50 ms at a time and, on each key press, paints its rectangle in the other colour. It draws as
// the game's window does, into the window surface with the software framebuffer, so what
// bench/key_latency.sh and bench/window_cpu.sh measure beyond it is the game's own.
//
// Usage: bare_window   (the window is titled "bare_window"; Esc or the close button ends it)
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>

namespace {

constexpr int kWidth_px = 640;
constexpr int kHeight_px = 480;
constexpr int kWait_ms = 50;

void paint(SDL_Window* window, bool lit) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const SDL_Rect box{kWidth_px / 4, kHeight_px / 4, kWidth_px / 2, kHeight_px / 2};
    SDL_FillRect(surface, &box,
                 lit ? SDL_MapRGB(surface->format, 255, 255, 85) : SDL_MapRGB(surface->format, 0, 0, 170));
    SDL_UpdateWindowSurface(window);
}

}  // namespace

int main() {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: cannot start the video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth_px, kHeight_px, 0);
    if (window == nullptr) {
        std::fprintf(stderr, "bare_window: cannot open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    bool lit = false;
    paint(window, lit);
    for (bool running = true; running;) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kWait_ms) == 0) continue;
        switch (event.type) {
            case SDL_QUIT: running = false; break;
            case SDL_KEYDOWN:
                if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                    running = false;
                } else if (event.key.repeat == 0) {
                    lit = !lit;
                    paint(window, lit);
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) paint(window, lit);
                break;
            default: break;
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
