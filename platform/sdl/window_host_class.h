// The window host's class, written in parts by job: window_host.cpp answers device reads and
// runs the session, window_events.cpp turns the desktop's events into the machine's input, and
// window_pacing.cpp waits and shows the picture; capture.h keeps screenshots, movies and the
// recording.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/host.h"
#include "platform/kit/buttons.h"
#include "platform/kit/clock.h"
#include "platform/kit/hand.h"
#include "platform/kit/hints.h"
#include "platform/kit/pacer.h"
#include "platform/kit/shown_picture.h"
#include "platform/kit/touch.h"
#include "platform/sdl/beeper.h"
#include "platform/sdl/capture.h"
#include "platform/sdl/window.h"
#include "platform/sdl/window_host.h"

namespace karven::sdl {

// Real time in ms, from the steady clock.
double real_ms();

// What a device read gives the host: the input it may change, the picture it shows.
struct Machine {
    HostInput& input;
    const HostView& view;
};

// The host's clock is virtual, as the headless host's is: it starts at the time of day of the
// first device read and advances 1 ms at every device read, so that a recording replays
// exactly. The Pacer holds it to real time, and its waits are where the window sleeps, handles
// input and shows the picture. The program's pauses (loops that read the clock) thus last as
// long as they should and cost next to nothing.
class WindowHost final : public Host {
public:
    WindowHost(const WindowOptions& options, Capture& capture);

    // The end of the session: the movie under way, or one whose save failed, is saved.
    void save_movie(const HostView& view) { capture_.save_movie(now_ms_, view, clock_.now_ms(), true); }

    uint32_t device_read(DeviceRead what, HostInput& input, const HostView& view) override;
    void beep() override { beeper_.beep(); }

private:
    static constexpr double kFocusClickMs = 250.0;
    // How long the title tells what F12 or Shift+F12 saved.
    static constexpr double kNoteMs = 2000.0;

    // window_host.cpp
    void begin(const Machine& machine);
    void stop_if_asked(const Machine& machine);
    // The title tells the player what a capture did, for kNoteMs.
    void show_note(const std::string& note);
    void end_note_when_due();

    // window_pacing.cpp: shows the picture, then sleeps until deadline (real ms) while handling
    // the desktop's events; back early for input that the program should answer at once.
    // Returns whether it waited: a wait has looked at the desktop's events already.
    bool wait_until(double deadline, const Machine& machine);
    void show_if_changed(const Machine& machine);

    // window_events.cpp
    void pump(const Machine& machine);
    void handle(const SDL_Event& event, const Machine& machine);
    void handle_key(const SDL_KeyboardEvent& key, const Machine& machine);
    void handle_touch(const SDL_TouchFingerEvent& finger, Uint32 type, const Machine& machine);
    void follow_hand_at(int x, int y, const Machine& machine);
    void touch_click(int button, const Machine& machine);
    bool focus_click() const;
    bool under_pointer(const Machine& machine) const;
    void show_arrow_if_outside(const Machine& machine);
    void update_scroll_lock(Uint16 mod, const Machine& machine);
    void apply_buttons(const Machine& machine, DeviceRead what);

    Window window_;
    Beeper beeper_;
    Capture& capture_;
    std::function<void(bool)> fullscreen_changed_;
    double note_until_ = 0.0;  // real ms; 0 while the title has no note

    bool started_ = false;
    VirtualClock clock_;   // starts at the time of day of the first device read
    uint64_t now_ms_ = 0;  // the virtual time of the read being answered, ms since the first
    Pacer pacer_{real_ms};

    ButtonQueue buttons_;
    Hand hand_;                 // the desktop pointer over the picture
    bool arrow_shown_ = false;  // the window opens with the desktop's arrow hidden
    int cell_width_ = 0;        // WindowOptions' cell
    int cell_height_ = 0;
    bool focused_ = false;
    double focus_gained_ = 0.0;
    bool combo_scroll_lock_ = false;
    TouchTaps taps_;
    bool quit_ = false;

    ShownPicture shown_;
    bool redraw_ = false;
    const Hints* hints_ = nullptr;  // WindowOptions' hints
    bool hints_shown_ = false;
    double last_shown_ = 0.0;
};

}  // namespace karven::sdl
