// The desktop's events as the machine's input: keys by physical position, the hand over the
// picture as the game's pointer, buttons, touch as the mouse, Scroll Lock, and the window's own
// keys (F11, Alt+Enter, F12 and Shift+F12).
#include <SDL.h>

#include <optional>
#include <string>

#include "platform/kit/keys.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_host_class.h"

namespace karven::sdl {

void WindowHost::pump(const Machine& machine) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event, machine);
}

void WindowHost::handle(const SDL_Event& event, const Machine& machine) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                update_scroll_lock(SDL_GetModState(), machine);
                focused_ = true;
                focus_gained_ = real_ms();
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) hand_ = Hand{};
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                window_.invalidate();
                redraw_ = true;
            }
            break;
        case SDL_KEYDOWN: handle_key(event.key, machine); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handle_touch(event.tfinger, event.type, machine); break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            follow_hand_at(event.motion.x, event.motion.y, machine);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                            : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                                      : 0;
            if (bit == 0 || event.button.which == SDL_TOUCH_MOUSEID) break;
            follow_hand_at(event.button.x, event.button.y, machine);
            if (event.type == SDL_MOUSEBUTTONUP) {
                buttons_.release(bit);
            } else {
                buttons_.press(bit, !focus_click() && under_pointer(machine));
            }
            pacer_.button_changed();
            break;
        }
        default: break;
    }
}

// The hand at pixel (x, y) of the window: the game's pointer goes under it.
void WindowHost::follow_hand_at(int x, int y, const Machine& machine) {
    const Rect picture = window_.picture_rect();
    // The middle of the window pixel, which at any scale stands on one picture pixel.
    hand_ =
        hand_over_picture(x + 0.5, y + 0.5, picture.x, picture.y, picture.w, picture.h, machine.view.screen.height());
    const int was_x = machine.view.pointer.x();
    const int was_y = machine.view.pointer.y();
    follow_hand(hand_, machine.input, machine.view.pointer);
    if (machine.view.pointer.x() != was_x || machine.view.pointer.y() != was_y) capture_.pointer_moved();
}

// Touch plays as the mouse: taps click (TouchTaps), and the hand goes where the touch came down
// once it clicks; a finger that slides or pinches moves nothing.
void WindowHost::handle_touch(const SDL_TouchFingerEvent& finger, Uint32 type, const Machine& machine) {
    int w = 0;
    int h = 0;
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
    const TouchPoint at{finger.x * w, finger.y * h};
    const auto now_ms = static_cast<double>(finger.timestamp);
    if (type == SDL_FINGERDOWN) taps_.down(finger.fingerId, at, now_ms);
    if (type == SDL_FINGERMOTION) taps_.move(finger.fingerId, at);
    if (type == SDL_FINGERUP) {
        if (const int button = taps_.up(finger.fingerId, now_ms)) touch_click(button, machine);
    }
}

// A click of one button by touch, where the touch came down: pressed and released at once; the
// queue gives the program the press at its next look and the release at the one after.
void WindowHost::touch_click(int button, const Machine& machine) {
    follow_hand_at(static_cast<int>(taps_.place().x), static_cast<int>(taps_.place().y), machine);
    buttons_.press(button, under_pointer(machine));
    buttons_.release(button);
    pacer_.hurry();
}

// A press that gives the window its focus, or comes just after the focus came, is the
// desktop's: the player clicked to bring the window forward.
bool WindowHost::focus_click() const { return !focused_ || real_ms() - focus_gained_ < kFocusClickMs; }

bool WindowHost::under_pointer(const Machine& machine) const {
    return hand_place(hand_, machine.view.pointer, machine.view.screen.height()) == HandPlace::UnderPointer;
}

// The desktop's arrow shows where the game's pointer cannot stand under the hand, or stands far
// from it (on the top line at the exit question, with the hand over the field).
void WindowHost::show_arrow_if_outside(const Machine& machine) {
    const bool apart = cell_width_ > 0 &&
                       hand_apart(hand_, machine.view.pointer, machine.view.screen.height(), cell_width_, cell_height_);
    const bool arrow = !under_pointer(machine) || apart;
    if (arrow == arrow_shown_) return;
    arrow_shown_ = arrow;
    SDL_ShowCursor(arrow ? SDL_ENABLE : SDL_DISABLE);
}

void WindowHost::handle_key(const SDL_KeyboardEvent& key, const Machine& machine) {
    const SDL_Scancode code = key.keysym.scancode;
    const Uint16 mod = key.keysym.mod;
    const bool alt = (mod & KMOD_ALT) != 0;
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    // The window's own keys never reach the program.
    if (code == SDL_SCANCODE_F11 || (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER))) {
        if (key.repeat == 0) {
            const bool on = window_.toggle_fullscreen();
            if (fullscreen_changed_) fullscreen_changed_(on);
        }
        return;
    }
    if (code == SDL_SCANCODE_F2 && hints_ != nullptr) {
        if (key.repeat == 0) {
            hints_shown_ = !hints_shown_;
            window_.show_hints(hints_shown_);
            redraw_ = true;
        }
        return;
    }
    if (code == SDL_SCANCODE_F12) {
        const bool shift = (mod & KMOD_SHIFT) != 0;
        if (key.repeat == 0 && shift) {
            show_note(capture_.toggle_movie(now_ms_, machine.view, clock_.now_ms()));
        } else if (key.repeat == 0) {
            // What is seen, hints included; movies and recordings never hold them.
            show_note(
                capture_.screenshot(now_ms_, machine.view, window_.picture_rect().w, hints_shown_ ? hints_ : nullptr));
        }
        return;
    }
    // Ctrl+Alt+S stands in for Scroll Lock on keyboards without one.
    if (code == SDL_SCANCODE_S && ctrl && alt) {
        if (key.repeat == 0) combo_scroll_lock_ = !combo_scroll_lock_;
        update_scroll_lock(mod, machine);
        return;
    }
    update_scroll_lock(mod, machine);
    const std::string bios = bios_key_string(physical_key(code), key_modifiers(mod));
    if (bios.empty()) return;
    if (machine.input.push_key(bios)) {
        capture_.key(now_ms_, machine.view, bios);
        pacer_.hurry();
    }
}

void WindowHost::update_scroll_lock(Uint16 mod, const Machine& machine) {
    const bool on = ((mod & KMOD_SCROLL) != 0) != combo_scroll_lock_;
    if (on == machine.input.scroll_lock()) return;
    machine.input.set_scroll_lock(on);
    window_.show_layout(on);
    capture_.scroll_lock(now_ms_, machine.view, on);
}

void WindowHost::apply_buttons(const Machine& machine, DeviceRead what) {
    const int before = buttons_.buttons();
    const std::optional<int> next = buttons_.take(what);
    if (!next) return;
    capture_.buttons(now_ms_, machine.view, before, *next);
    machine.input.set_buttons(*next);
}

}  // namespace karven::sdl
