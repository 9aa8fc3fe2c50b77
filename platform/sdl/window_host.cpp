#include "platform/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/kit/buttons.h"
#include "platform/kit/clock.h"
#include "platform/kit/exit_status.h"
#include "platform/kit/files.h"
#include "platform/kit/hand.h"
#include "platform/kit/local_time.h"
#include "platform/kit/movie.h"
#include "platform/kit/picture.h"
#include "platform/kit/png.h"
#include "platform/kit/run_caught.h"
#include "platform/kit/shown_picture.h"
#include "platform/kit/touch.h"
#include "platform/platform.h"
#include "platform/sdl/beeper.h"
#include "platform/sdl/recorder.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/stop_signals.h"
#include "platform/sdl/window.h"

namespace karven {
namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

// The time of day in hundredths of a second since midnight, local time.
uint32_t local_hundredths_now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const std::tm local = local_time(seconds);
    const auto ms = std::chrono::duration_cast<Ms>(now.time_since_epoch()).count() % 1000;
    const uint32_t day_seconds =
        static_cast<uint32_t>((local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59));
    return wrap_day(uint64_t{day_seconds} * 100 + static_cast<uint64_t>(ms / 10));
}

// The host's clock is virtual, as the headless host's is: it starts at the time of day of the
// first device read and advances 1 ms at every device read, so that a recording replays
// exactly. It is held to real time: a read that begins a new slice of virtual time waits until
// as much real time has passed since the last one began, and that wait is where the window
// sleeps, handles input and shows the picture. The program's pauses (loops that read the clock) thus
// last as long as they should and cost next to nothing.
// What a device read gives the host: the input it may change, the picture it shows.
struct Machine {
    HostInput& input;
    const HostView& view;
};

class WindowHost final : public Host {
public:
    WindowHost(const WindowOptions& options, sdl::Recorder& recorder)
        : window_(options), beeper_(options.verbose), recorder_(recorder) {}

    void finish(const std::string& reason) { recorder_.finish(reason); }
    bool output_failed() const { return output_failed_; }

    // Shift+F12 again, or the end of the session: the movie ends with the picture now.
    void save_movie(const HostView& view) {
        if (!movie_) return;
        std::vector<uint8_t> gif;
        std::string error;
        const bool made = movie_->finish(view, clock_.now_ms(), gif, error);
        movie_.reset();
        if (!made) {
            std::fprintf(stderr, "karven: cannot make the movie %s: %s\n", movie_name_.c_str(), error.c_str());
        } else if (!write_whole_file(movie_name_, gif, error)) {
            std::fprintf(stderr, "karven: cannot write %s: %s\n", movie_name_.c_str(), error.c_str());
        } else {
            record_move(view);
            recorder_.movie(now_ms_, movie_name_, true);
            say("movie " + movie_name_);
        }
    }

    uint32_t device_read(DeviceRead what, HostInput& input, const HostView& view) override {
        const Machine machine{input, view};
        if (!started_) begin(machine);
        now_ms_ = clock_.elapsed_ms();
        if (hurry_ && now_ms_ >= hurry_until_ms_) end_hurry();
        // What the program draws shows at the real time that its virtual time stands for.
        if (view.screen.version() != drawn_version_) {
            drawn_version_ = view.screen.version();
            show_at_ = real_time_of(now_ms_);
        }
        const uint64_t slice = now_ms_ / kSliceMs;
        const bool new_slice = slice != slice_;
        bool pumped = false;
        if (new_slice) {
            slice_ = slice;
            pumped = wait_for_slice(machine);
        } else if (show_at_) {
            // A picture drawn within a slice shows at its own time, so that no change is lost
            // in the slice: a blinking cursor blinks evenly.
            pumped = wait_until(*show_at_, machine);
        }
        // Reads come many to the millisecond in the program's pauses: those within one slice
        // return at once, and only the others look at the desktop.
        if (new_slice || what != DeviceRead::Clock || now_ms_ == 0) {
            if (!pumped) pump(machine);
            if (new_slice || what == DeviceRead::Mouse) record_move(machine.view);
            show_if_changed(machine);
        }
        apply_buttons(machine, what);
        show_arrow_if_outside(machine);
        if (movie_) movie_->show(view, clock_.now_ms());
        stop_if_asked(machine);
        // The program has looked at the input that made it hurry.
        if (hurry_ && what != DeviceRead::Clock) end_hurry();
        return clock_.read();
    }

    void beep() override { beeper_.beep(); }

private:
    // Virtual time is held to real time in slices as long as the program's shortest pause, the
    // tenth of a second between two looks at the input: the window wakes about ten times a
    // second while the program waits (the picture cannot change faster), and at once for input.
    static constexpr uint64_t kSliceMs = 100;
    // A key or a button that arrives while the program pauses lets the virtual clock run on
    // without sleeping until the program next looks at the input, at most this long, so that
    // the screen answers within a frame.
    static constexpr uint64_t kHurryMs = 100;
    // Two buttons pressed or let go together by a hand are this close.
    static constexpr int kChordMs = 40;
    static constexpr int kFocusClickMs = 250;

    void begin(const Machine& machine) {
        started_ = true;
        const uint32_t start_hundredths = local_hundredths_now();
        clock_ = VirtualClock(uint64_t{start_hundredths} * 10);
        slice_deadline_ = Clock::now();
        recorder_.start(start_hundredths);
        combo_scroll_lock_ = false;
        update_scroll_lock(SDL_GetModState(), machine);
        focused_ = SDL_GetKeyboardFocus() != nullptr;
        int x = 0;
        int y = 0;
        if (SDL_GetMouseFocus() != nullptr) {
            SDL_GetMouseState(&x, &y);
            follow_hand_at(x, y, machine);
        }
    }

    // Returns whether it waited: a wait has looked at the desktop's events already.
    bool wait_for_slice(const Machine& machine) {
        const auto now = Clock::now();
        slice_deadline_ += Ms(kSliceMs);
        // After a long stretch without reads (drawing), go on from now rather than race.
        if (now > slice_deadline_ + Ms(50)) slice_deadline_ = now;
        return wait_until(slice_deadline_, machine);
    }

    // Shows the picture, then sleeps until deadline while handling the desktop's events; back
    // early for input that the program should answer at once. Returns whether it waited.
    bool wait_until(Clock::time_point deadline, const Machine& machine) {
        bool waited = false;
        for (;;) {
            show_if_changed(machine);
            if (chord_until_ && Clock::now() >= *chord_until_) {
                chord_until_.reset();
                hurry();
            }
            if (const int button = taps_.held(static_cast<double>(SDL_GetTicks64()))) touch_click(button, machine);
            if (quit_ || sdl::stop_requested() || hurry_) return waited;
            auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero()) return waited;
            if (chord_until_) left = std::min<Clock::duration>(left, *chord_until_ - Clock::now());
            if (const std::optional<double> at_ms = taps_.long_press_at()) {
                const double wait_ms = *at_ms - static_cast<double>(SDL_GetTicks64());
                left = std::min<Clock::duration>(left, Ms(static_cast<long long>(std::max(0.0, wait_ms))));
            }
            // A changed picture shows once it is due and the display's refresh period has passed.
            if (redraw_ || shown_.stale(machine.view)) {
                const Clock::time_point refresh = last_shown_ + Ms(window_.frame_interval_ms());
                left = std::min<Clock::duration>(left, std::max(show_at_.value_or(refresh), refresh) - Clock::now());
            }
            waited = true;
            const auto left_ms = std::max<long long>(1, std::chrono::ceil<Ms>(left).count());
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(left_ms)) != 0) {
                handle(event, machine);
                pump(machine);  // and whatever came with it
            }
        }
    }

    // A button changed: the program hurries to it once the other button has had a moment to
    // change too, so that both pressed at once reach the program together.
    void hurry_after_chord() {
        if (!chord_until_) chord_until_ = Clock::now() + Ms(kChordMs);
    }

    // The real time that virtual time ms of the current slice stands for.
    Clock::time_point real_time_of(uint64_t ms) const {
        return hurry_ ? Clock::now() : slice_deadline_ + Ms(ms - slice_ * kSliceMs);
    }

    // The clock ran ahead of real time for the program to answer: from here on its time stands
    // for the real time now, so that the answer shows at once.
    void end_hurry() {
        hurry_ = false;
        slice_deadline_ = Clock::now() - Ms(now_ms_ - slice_ * kSliceMs);
        show_at_ = Clock::now();
    }

    // Input that the program should answer at once has arrived.
    void hurry() {
        hurry_ = true;
        hurry_until_ms_ = now_ms_ + kHurryMs;
    }

    void pump(const Machine& machine) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) handle(event, machine);
    }

    void handle(const SDL_Event& event, const Machine& machine) {
        switch (event.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    update_scroll_lock(SDL_GetModState(), machine);
                    focused_ = true;
                    focus_gained_ = Clock::now();
                }
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) hand_ = Hand{};
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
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
                hurry_after_chord();
                break;
            }
            default: break;
        }
    }

    // The hand at pixel (x, y) of the window: the game's pointer goes under it.
    void follow_hand_at(int x, int y, const Machine& machine) {
        const sdl::Rect picture = window_.picture_rect();
        // The middle of the window pixel, which at any scale stands on one picture pixel.
        hand_ = hand_over_picture(x + 0.5, y + 0.5, picture.x, picture.y, picture.w, picture.h,
                                  machine.view.screen.height());
        const int was_x = machine.view.pointer.x();
        const int was_y = machine.view.pointer.y();
        follow_hand(hand_, machine.input, machine.view.pointer);
        if (machine.view.pointer.x() != was_x || machine.view.pointer.y() != was_y) moved_ = true;
    }

    // Touch plays as the mouse: the hand goes to the first finger, and taps click (TouchTaps).
    void handle_touch(const SDL_TouchFingerEvent& finger, Uint32 type, const Machine& machine) {
        const int fingers = SDL_GetNumTouchFingers(finger.touchId);
        if (type != SDL_FINGERUP && (type == SDL_FINGERDOWN ? fingers <= 1 : fingers == 1)) {
            int w = 0;
            int h = 0;
            SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
            if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
            follow_hand_at(static_cast<int>(finger.x * w), static_cast<int>(finger.y * h), machine);
        }
        const auto now_ms = static_cast<double>(finger.timestamp);
        if (type == SDL_FINGERDOWN) taps_.down(fingers, now_ms);
        if (type == SDL_FINGERUP) {
            if (const int button = taps_.up(fingers, now_ms)) touch_click(button, machine);
        }
    }

    // A click of one button by touch: pressed and released at once; the queue gives the program
    // the press at its next look and the release at the one after.
    void touch_click(int button, const Machine& machine) {
        buttons_.press(button, under_pointer(machine));
        buttons_.release(button);
        hurry();
    }

    // A press that gives the window its focus, or comes just after the focus came, is the
    // desktop's: the player clicked to bring the window forward.
    bool focus_click() const { return !focused_ || Clock::now() - focus_gained_ < Ms(kFocusClickMs); }

    bool under_pointer(const Machine& machine) const {
        return hand_place(hand_, machine.view.pointer, machine.view.screen.height()) == HandPlace::UnderPointer;
    }

    // The desktop's arrow shows where the game's pointer cannot stand under the hand.
    void show_arrow_if_outside(const Machine& machine) {
        const bool arrow = !under_pointer(machine);
        if (arrow == arrow_shown_) return;
        arrow_shown_ = arrow;
        SDL_ShowCursor(arrow ? SDL_ENABLE : SDL_DISABLE);
    }

    void handle_key(const SDL_KeyboardEvent& key, const Machine& machine) {
        const SDL_Scancode code = key.keysym.scancode;
        const Uint16 mod = key.keysym.mod;
        const bool alt = (mod & KMOD_ALT) != 0;
        const bool ctrl = (mod & KMOD_CTRL) != 0;
        // The window's own keys never reach the program.
        if (code == SDL_SCANCODE_F11 || (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER))) {
            if (key.repeat == 0) window_.toggle_fullscreen();
            return;
        }
        if (code == SDL_SCANCODE_F12) {
            const bool shift = (mod & KMOD_SHIFT) != 0;
            if (key.repeat == 0 && shift) {
                if (movie_) {
                    save_movie(machine.view);
                } else {
                    begin_movie(machine);
                }
            } else if (key.repeat == 0) {
                save_screenshot(machine);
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
        const std::string bios = bios_key_string(sdl::physical_key(code), sdl::key_modifiers(mod));
        if (bios.empty()) return;
        if (machine.input.push_key(bios)) {
            record_move(machine.view);
            recorder_.key(now_ms_, bios);
            hurry();
        }
    }

    void update_scroll_lock(Uint16 mod, const Machine& machine) {
        const bool on = ((mod & KMOD_SCROLL) != 0) != combo_scroll_lock_;
        if (on == machine.input.scroll_lock()) return;
        machine.input.set_scroll_lock(on);
        window_.show_layout(on);
        record_move(machine.view);
        recorder_.scroll_lock(now_ms_, on);
    }

    void apply_buttons(const Machine& machine, DeviceRead what) {
        const int before = buttons_.buttons();
        const std::optional<int> next = buttons_.take(what);
        if (!next) return;
        record_move(machine.view);
        for (const int bit : {1, 2}) {
            if ((*next & bit) != (before & bit)) recorder_.button(now_ms_, (*next & bit) != 0, bit == 2);
        }
        machine.input.set_buttons(*next);
    }

    void record_move(const HostView& view) {
        if (!moved_) return;
        moved_ = false;
        recorder_.move(now_ms_, view.pointer.x(), view.pointer.y());
    }

    void show_if_changed(const Machine& machine) {
        const HostView& view = machine.view;
        if (!redraw_ && !shown_.stale(view)) return;
        const auto now = Clock::now();
        if (show_at_ && now < *show_at_) return;
        if (shown_.any() && now - last_shown_ < Ms(window_.frame_interval_ms())) return;
        window_.show(compose_rgb(view.screen, view.pointer), view.screen.width(), view.screen.height());
        shown_.shown(view);
        redraw_ = false;
        show_at_.reset();
        last_shown_ = now;
    }

    void save_screenshot(const Machine& machine) {
        const Screen& screen = machine.view.screen;
        const auto [width, height] = sdl::screenshot_size(window_.picture_rect().w);
        const std::vector<uint8_t> picture =
            sdl::scale_rgb(compose_rgb(screen, machine.view.pointer), screen.width(), screen.height(), width, height);
        const std::string name = sdl::new_capture_name();
        std::vector<uint8_t> png;
        std::string error;
        if (encode_png(picture, width, height, png, error) && write_whole_file(name, png, error)) {
            record_move(machine.view);
            recorder_.screenshot(now_ms_, name);
            say("screenshot " + name);
        } else {
            std::fprintf(stderr, "karven: cannot write %s: %s\n", name.c_str(), error.c_str());
        }
    }

    // Shift+F12: a movie of what the window shows, from this read on, at the virtual clock.
    void begin_movie(const Machine& machine) {
        movie_ = std::make_unique<Movie>();
        movie_name_ = sdl::new_capture_name(".gif");
        movie_->show(machine.view, clock_.now_ms());
        record_move(machine.view);
        recorder_.movie(now_ms_, movie_name_, false);
        say("movie " + movie_name_ + " begun (Shift+F12 saves it)");
    }

    // A line on standard output; the first that does not reach it is said on standard error,
    // and the run then ends with kExitOutputFailed.
    void say(const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        if (standard_output_written() || output_failed_) return;
        output_failed_ = true;
        std::fprintf(stderr, "karven: cannot write to standard output: %s\n", std::strerror(errno));
    }

    void stop_if_asked(const Machine& machine) {
        if (!quit_ && !sdl::stop_requested()) return;
        save_movie(machine.view);
        recorder_.end(now_ms_, quit_ ? "the window was closed" : "stopped by a signal");
        throw HostStop{0};
    }

    sdl::Window window_;
    sdl::Beeper beeper_;
    sdl::Recorder& recorder_;
    bool output_failed_ = false;

    bool started_ = false;
    VirtualClock clock_;   // starts at the time of day of the first device read
    uint64_t now_ms_ = 0;  // the virtual time of the read being answered, ms since the first
    uint64_t slice_ = 0;   // its slice
    Clock::time_point slice_deadline_;

    ButtonQueue buttons_;
    Hand hand_;                 // the desktop pointer over the picture
    bool arrow_shown_ = false;  // the window opens with the desktop's arrow hidden
    bool focused_ = false;
    Clock::time_point focus_gained_;
    bool moved_ = false;
    bool combo_scroll_lock_ = false;
    bool hurry_ = false;
    uint64_t hurry_until_ms_ = 0;
    std::optional<Clock::time_point> chord_until_;
    uint64_t drawn_version_ = 0;                // the screen as the last device read found it
    std::optional<Clock::time_point> show_at_;  // when what was drawn since is due on the screen
    TouchTaps taps_;
    bool quit_ = false;

    ShownPicture shown_;
    bool redraw_ = false;
    std::unique_ptr<Movie> movie_;  // while Shift+F12 films
    std::string movie_name_;
    Clock::time_point last_shown_;
};

}  // namespace

int run_in_window(const WindowOptions& options, const std::function<int(Platform&)>& program) {
    sdl::StopSignals signals;
    // The recording is opened first: one that cannot be written ends the start before a window
    // opens.
    sdl::Recorder recorder;
    if (!options.record_path.empty()) {
        std::string error;
        if (!recorder.open(options.record_path, options.script_language, error)) {
            std::fprintf(stderr, "karven: %s\n", error.c_str());
            return kExitOutputFailed;
        }
    }
    std::unique_ptr<WindowHost> host;
    try {
        host = std::make_unique<WindowHost>(options, recorder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "karven: %s\n", e.what());
        return kExitNoWindow;
    }
    Platform platform(*host, true);
    const RunEnd end = run_caught([&] {
        const int status = program(platform);
        host->save_movie(HostView{platform.screen, platform.mouse});
        host->finish("the program ended");
        return status;
    });
    const int status = report_end(end);
    if (!recorder.failure().empty()) std::fprintf(stderr, "karven: %s\n", recorder.failure().c_str());
    if (recorder.failure().empty() && !host->output_failed()) return status;
    return status != 0 ? status : kExitOutputFailed;
}

}  // namespace karven
