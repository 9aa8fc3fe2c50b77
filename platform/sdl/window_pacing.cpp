// The window's waits: virtual time held to real time (the Pacer), the desktop's events handled
// while the program waits, and the picture shown when it is due.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/kit/picture.h"
#include "platform/sdl/stop_signals.h"
#include "platform/sdl/window_host_class.h"

namespace karven::sdl {

bool WindowHost::wait_until(double deadline, const Machine& machine) {
    bool waited = false;
    for (;;) {
        show_if_changed(machine);
        pacer_.check_chord();
        if (const int button = taps_.held(static_cast<double>(SDL_GetTicks64()))) touch_click(button, machine);
        if (quit_ || stop_requested() || pacer_.hurrying()) return waited;
        double left = deadline - real_ms();
        if (left <= 0.0) return waited;
        if (const std::optional<double> chord_until = pacer_.chord_until())
            left = std::min(left, *chord_until - real_ms());
        if (const std::optional<double> at_ms = taps_.long_press_at()) {
            const double wait_ms = *at_ms - static_cast<double>(SDL_GetTicks64());
            left = std::min(left, static_cast<double>(static_cast<long long>(std::max(0.0, wait_ms))));
        }
        // A changed picture shows once it is due and the display's refresh period has passed.
        if (redraw_ || shown_.stale(machine.view)) {
            const double refresh = last_shown_ + window_.frame_interval_ms();
            left = std::min(left, std::max(pacer_.show_at().value_or(refresh), refresh) - real_ms());
        }
        waited = true;
        const auto left_ms = std::max<long long>(1, static_cast<long long>(std::ceil(left)));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(left_ms)) != 0) {
            handle(event, machine);
            pump(machine);  // and whatever came with it
        }
    }
}

void WindowHost::show_if_changed(const Machine& machine) {
    const HostView& view = machine.view;
    if (!redraw_ && !shown_.stale(view)) return;
    const double now = real_ms();
    if (const std::optional<double> show_at = pacer_.show_at(); show_at && now < *show_at) return;
    if (shown_.any() && now - last_shown_ < window_.frame_interval_ms()) return;
    std::vector<uint8_t> picture = compose_rgb(view.screen, view.pointer);
    if (hints_shown_) draw_hints(picture, view.screen.width(), view.screen.height(), *hints_);
    window_.show(picture, view.screen.width(), view.screen.height());
    shown_.shown(view);
    redraw_ = false;
    pacer_.shown();
    last_shown_ = now;
}

}  // namespace karven::sdl
