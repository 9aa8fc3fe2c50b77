#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit/buttons.h"
#include "platform/kit/clock.h"
#include "platform/kit/exit_status.h"
#include "platform/kit/hand.h"
#include "platform/kit/keys.h"
#include "platform/kit/pacer.h"
#include "platform/kit/picture.h"
#include "platform/kit/run_caught.h"
#include "platform/kit/shown_picture.h"
#include "platform/kit/touch.h"
#include "platform/platform.h"
#include "platform/web/page_options.h"
#include "platform/web/touch_aim.h"

// The page side lives in the page itself (index.html): the listeners there only queue input
// (and wake the program), and the host takes it out at the program's next device read, so that
// the program sees input exactly at its reads, as it would poll a PC.

// clang-format off
// A run begins: the page hides its messages and the browser's pointer over the picture.
EM_JS(void, page_install, (), { Module.karven.begin(); });

// The next queued event: 0 when none waits, else its kind (1 key: flags in ints[0], code in
// code; 2 the hand over the picture, in fractions of its size: reals[0], reals[1]; 3 buttons now
// held: ints[0], and in ints[1] 1 for the click that brought the page forward; 4 the Scroll Lock
// stand-in; 5 a finger: in ints[0] 0 it came, 1 it left, 2 the touch taken away, 3 it moved, its
// id in ints[1], in reals the page's CSS pixels where it is (0, 1), the same in fractions of the
// picture (2, 3) and the time (4); 6 a click of the page's own controls: the button in ints[0]).
EM_JS(int, page_next_event, (int* ints, double* reals, char* code, int code_size), {
    var e = Module.karven.events.shift();
    if (!e) return 0;
    var at = reals >> 3;
    if (e.kind === 1) { HEAP32[ints >> 2] = e.flags; stringToUTF8(e.code, code, code_size); }
    if (e.kind === 2) { HEAPF64[at] = e.x; HEAPF64[at + 1] = e.y; }
    if (e.kind === 3) { HEAP32[ints >> 2] = e.buttons; HEAP32[(ints >> 2) + 1] = e.focusClick ? 1 : 0; }
    if (e.kind === 5) {
        HEAP32[ints >> 2] = e.phase; HEAP32[(ints >> 2) + 1] = e.id;
        HEAPF64[at] = e.x; HEAPF64[at + 1] = e.y; HEAPF64[at + 2] = e.fx; HEAPF64[at + 3] = e.fy;
        HEAPF64[at + 4] = e.ms;
    }
    if (e.kind === 6) HEAP32[ints >> 2] = e.button;
    return e.kind;
});

// Whether the player aims a tap first and fixes with a second (the page's setting).
EM_JS(int, page_aim_first, (), { return Module.karven.aimFirst ? 1 : 0; });

// The program waits for the first time: what is shown now is its whole start-up screen, on
// the page from the next frame on.
EM_JS(void, page_first_wait, (), {
    var page = Module.karven;
    requestAnimationFrame(function() { page.firstWaitMs = performance.now(); });
});

EM_JS(int, page_has_events, (), { return Module.karven.events.length > 0 ? 1 : 0; });

// Gives the browser its turn: back after timeout_ms, or at once when input arrives.
EM_ASYNC_JS(void, page_wait, (double timeout_ms), {
    var page = Module.karven;
    if (page.events.length > 0 && timeout_ms > 0) return;
    await new Promise(function(resolve) {
        var timer = setTimeout(function() { page.wake = null; resolve(); }, timeout_ms);
        page.wake = function() { clearTimeout(timer); resolve(); };
    });
});

EM_JS(void, page_present, (const uint8_t* rgba, int width, int height), {
    Module.karven.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, page_show_arrow, (int on), { Module.karven.showArrow(on !== 0); });

// The console bell: a square wave of 880 Hz for 0.2 s, as in the window.
EM_JS(void, page_beep, (), { Module.karven.beep(); });

EM_JS(double, page_local_time_of_day_ms, (), {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
});

EM_JS(int, page_parameter_value, (const char* name, char* out, int size), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    stringToUTF8(value, out, size);
    return 1;
});

// The run is over: status 0 when the program ended by itself; detail says what stopped it
// otherwise. The page says so and shows the browser's pointer again.
EM_JS(void, page_end, (int status, const char* detail), { Module.karven.end(status, UTF8ToString(detail)); });

// Resolves once the player asks to play again.
EM_ASYNC_JS(void, page_await_play_again, (), { await Module.karven.playAgain(); });
// clang-format on

namespace karven {
namespace {

// A program that polls without reading the clock still lets the page breathe this often.
constexpr double kLongestTurnMs = 16.0;

class WebHost final : public Host {
public:
    WebHost(std::optional<uint32_t> pinned_clock, const PageRun& run)
        : pinned_clock_(pinned_clock), run_(run), last_turn_ms_(emscripten_get_now()) {}

    uint32_t device_read(DeviceRead what, HostInput& input, const HostView& view) override {
        take_input(input, view);
        if (const int button = taps_.held(emscripten_get_now())) touch_click(button, input, view);
        apply_buttons(what, input);
        show_arrow_if_outside(view);
        if (what != DeviceRead::Clock) {
            hurry_.end();  // the program has looked at the input
            if (emscripten_get_now() - last_turn_ms_ > kLongestTurnMs) give_turn(view, 0.0);
            return last_clock_.value_or(0);
        }
        uint32_t now = time_of_day();
        // Input came during a pause: the clock steps on at once, up to a tenth of a second,
        // until the program looks at it. The page's time of day runs that much ahead; nothing
        // there holds it to the wall.
        if (now == last_clock_ && hurry_.left_ms() > 0.0) {
            const double step_ms = std::min(hurry_.left_ms(), ms_to_next_step() + 1e-6);
            skipped_ms_ += step_ms;
            hurry_.spend(step_ms);
            now = time_of_day();
        }
        // The program reads the clock again within the same step: it is waiting, so the page
        // has the time until the second step from now, or until input comes. Its pauses take two
        // steps or more (the shortest is a tenth of a second), so the step between would mostly
        // find it waiting still, and each wake is what costs the browser most; a pause that ends
        // on an odd step ends one step, 55 ms, late. Input waiting for the program's look is
        // answered at the next step.
        if (now == last_clock_ && page_has_events() == 0) {
            double timeout_ms = ms_to_next_step() + (hurry_.active() ? 0.0 : kTimerTickMs);
            if (const std::optional<double> at_ms = taps_.long_press_at()) {
                timeout_ms = std::max(0.0, std::min(timeout_ms, *at_ms - emscripten_get_now()));
            }
            give_turn(view, timeout_ms);
            take_input(input, view);
            apply_buttons(what, input);
            now = time_of_day();
        } else if (emscripten_get_now() - last_turn_ms_ > kLongestTurnMs) {
            give_turn(view, 0.0);
        }
        last_clock_ = now;
        return now;
    }

    void beep() override { page_beep(); }

    // Shows the screen when the picture, the palette or the pointer changed since last time.
    void present(const HostView& view) {
        if (!shown_.stale(view)) return;
        const std::vector<uint8_t> rgba = compose_rgba(view.screen, view.pointer);
        page_present(rgba.data(), view.screen.width(), view.screen.height());
        shown_.shown(view);
    }

private:
    // The clock starts at the program's first reading, so that a pinned time is exactly what
    // the program reads first.
    uint32_t time_of_day() {
        const double now_ms = emscripten_get_now();
        if (!clock_origin_ms_) {
            clock_origin_ms_ = now_ms;
            start_hundredths_ =
                pinned_clock_.value_or(wrap_day(static_cast<uint64_t>(page_local_time_of_day_ms() / 10.0)));
        }
        return ticking_clock(start_hundredths_, now_ms - *clock_origin_ms_ + skipped_ms_);
    }

    double ms_to_next_step() const {
        return ms_to_next_tick(emscripten_get_now() - clock_origin_ms_.value_or(0.0) + skipped_ms_);
    }

    void give_turn(const HostView& view, double timeout_ms) {
        if (run_.watch != nullptr) run_.watch(run_.context);
        present(view);
        if (timeout_ms > 0.0 && !waited_) {
            waited_ = true;
            page_first_wait();
        }
        page_wait(timeout_ms);
        last_turn_ms_ = emscripten_get_now();
    }

    void apply_buttons(DeviceRead what, HostInput& input) {
        if (const std::optional<int> next = buttons_.take(what)) input.set_buttons(*next);
    }

    // The browser's arrow shows over the picture where the game's pointer cannot stand under the
    // hand, or stands further from it than a cell (kept to the first line at the exit question);
    // off the picture it is the browser's anyway.
    void show_arrow_if_outside(const HostView& view) {
        const int height = view.screen.height();
        const bool arrow = hand_place(hand_, view.pointer, height) == HandPlace::OutsideRange ||
                           hand_apart(hand_, view.pointer, height, run_.cells.width, run_.cells.height);
        if (arrow == arrow_shown_) return;
        arrow_shown_ = arrow;
        page_show_arrow(arrow ? 1 : 0);
    }

    // Input has come: the program should answer it at once.
    void hurry() { hurry_.begin(); }

    bool under_pointer(const HostView& view) const {
        return hand_place(hand_, view.pointer, view.screen.height()) == HandPlace::UnderPointer;
    }

    // A click of one button: pressed and released at once; the queue gives the program the press
    // at its next look and the release at the one after.
    void click(int button, bool seen) {
        buttons_.press(button, seen);
        buttons_.release(button);
        hurry();
    }

    // A touch clicked, where it came down. A tap of the left button may only aim, or be the rest
    // of a double tap.
    void touch_click(int button, HostInput& input, const HostView& view) {
        if (button == 1) {
            const TapDoes does = aim_.tap(run_.cells, touch_hand_, view.pointer.x(), view.pointer.y(),
                                          page_aim_first() != 0, emscripten_get_now());
            if (does == TapDoes::Nothing) return;
            hand_ = touch_hand_;
            follow_hand(hand_, input, view.pointer);
            if (does == TapDoes::Aim) return;
        } else {
            hand_ = touch_hand_;
            follow_hand(hand_, input, view.pointer);
        }
        click(button, under_pointer(view));
    }

    // A finger came, moved or left; the first of a touch says where the touch came down.
    void touch(int phase, long long id, TouchPoint at, Hand on_picture, double ms, HostInput& input,
               const HostView& view) {
        if (phase == 0) {
            if (!taps_.touching()) touch_hand_ = on_picture;
            taps_.down(id, at, ms);
        }
        if (phase == 3) taps_.move(id, at);
        if (phase == 2) taps_.cancel();
        if (phase == 1) {
            if (const int button = taps_.up(id, ms)) touch_click(button, input, view);
        }
    }

    // Queued input into the machine; button changes into their own queue.
    void take_input(HostInput& input, const HostView& view) {
        int ints[2] = {0, 0};
        double reals[5] = {};
        char code[40] = {};
        for (;;) {
            const int kind = page_next_event(ints, reals, code, sizeof code);
            if (kind == 0) return;
            if (kind == 4) {
                input.set_scroll_lock(!input.scroll_lock());
            } else if (kind == 1) {
                const PhysicalKey key = physical_key_from_code(code);
                if (key == PhysicalKey::ScrollLock) {
                    input.set_scroll_lock(!input.scroll_lock());
                    continue;
                }
                KeyModifiers modifiers;
                modifiers.shift = (ints[0] & 1) != 0;
                modifiers.alt = (ints[0] & 4) != 0;
                modifiers.caps_lock = (ints[0] & 8) != 0;
                modifiers.num_lock = (ints[0] & 16) != 0;
                std::string bytes = bios_key_string(key, modifiers);
                if (!bytes.empty() && input.push_key(std::move(bytes))) hurry();
            } else if (kind == 2) {
                hand_ = hand_over_picture(reals[0], reals[1], 0, 0, 1, 1, view.screen.height());
                follow_hand(hand_, input, view.pointer);
            } else if (kind == 3) {
                buttons_.hold(ints[0], under_pointer(view) && ints[1] == 0);
                hurry();
            } else if (kind == 5) {
                const Hand on_picture = hand_over_picture(reals[2], reals[3], 0, 0, 1, 1, view.screen.height());
                touch(ints[0], ints[1], {reals[0], reals[1]}, on_picture, reals[4], input, view);
            } else if (kind == 6) {
                click(ints[0], true);  // the page's buttons click where the game's pointer stands
            }
        }
    }

    std::optional<uint32_t> pinned_clock_;
    const PageRun& run_;
    std::optional<double> clock_origin_ms_;
    uint32_t start_hundredths_ = 0;
    std::optional<uint32_t> last_clock_;
    double last_turn_ms_ = 0.0;
    double skipped_ms_ = 0.0;  // the clock's lead on real time, from hurries
    Hurry hurry_;              // while input waits for the program's look
    Hand hand_;                // the hand over the picture
    bool arrow_shown_ = false;
    ButtonQueue buttons_;
    TouchTaps taps_;   // touches as clicks
    Hand touch_hand_;  // where the touch came down, over the picture
    TouchAim aim_;
    bool waited_ = false;
    ShownPicture shown_;
};

}  // namespace

bool page_parameter(const char* name, std::string& value) {
    char text[64] = {};  // longer values come cut short, and no parameter takes them
    if (page_parameter_value(name, text, sizeof text) == 0) return false;
    value = text;
    return true;
}

int run_in_page(const PageRun& run) {
    page_install();
    std::optional<uint32_t> pinned_clock;
    std::string parameter;
    std::string error;
    if (page_parameter("clock", parameter)) {
        uint32_t hundredths = 0;
        if (parse_clock_parameter(parameter, hundredths, error)) pinned_clock = hundredths;
    }
    if (error.empty() && run.read_options != nullptr) error = run.read_options(run.context);
    if (!error.empty()) {
        page_end(kExitBadArguments, error.c_str());
        return kExitBadArguments;
    }
    WebHost host(pinned_clock, run);
    Platform platform(host, true);
    const RunEnd end = run_caught([&] { return run.program(platform, run.context); });
    host.present(HostView{platform.screen, platform.mouse});
    // A programming error stops the run with its message, as on the other hosts.
    page_end(end.exit_status, end.what.c_str());
    return end.exit_status;
}

void await_play_again() { page_await_play_again(); }

}  // namespace karven
