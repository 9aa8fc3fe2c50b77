#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "platform/web/page_options.h"

// The page side. Input arrives as browser events while the program is asleep; the listeners
// only queue it (and wake the program), and the host takes it out at the program's next device
// read, so that the program sees input exactly at its reads, as it would poll a PC.

// clang-format off
EM_JS(void, page_install, (), {
    var canvas = Module.canvas || document.getElementById('screen');
    var page = {
        canvas: canvas,
        context: canvas.getContext('2d', {alpha: false}),
        events: [],
        wake: null,
        frames: 0,
        firstFrameMs: null,
        firstWaitMs: null,
        ended: false,
        exitStatus: null,
        audio: null
    };
    Module.karven = page;
    window.karven = page;
    function push(e) {
        if (page.ended) return;
        page.events.push(e);
        if (page.wake) { var wake = page.wake; page.wake = null; wake(); }
    }
    // A page may only start sound from a key press or a click.
    function allowSound() {
        if (page.audio || typeof AudioContext === 'undefined') return;
        try { page.audio = new AudioContext(); } catch (e) {}
    }
    window.addEventListener('keydown', function(e) {
        // Ctrl+Alt+S stands in for Scroll Lock on keyboards without one, as in the window.
        if (e.ctrlKey && e.altKey && e.code === 'KeyS') {
            if (!e.repeat) push({kind: 4});
            e.preventDefault();
            return;
        }
        // Browser shortcuts (Ctrl or the system key held, F11 full screen, F12 tools) stay the
        // browser's, as the window host keeps F11 and F12 for itself.
        if (e.ctrlKey || e.metaKey || e.code === 'F11' || e.code === 'F12') return;
        allowSound();
        var locks = (e.getModifierState('CapsLock') ? 8 : 0) | (e.getModifierState('NumLock') ? 16 : 0);
        push({kind: 1, code: e.code, flags: (e.shiftKey ? 1 : 0) | (e.altKey ? 4 : 0) | locks});
        e.preventDefault();
    });
    canvas.addEventListener('mousemove', function(e) {
        var box = canvas.getBoundingClientRect();
        if (box.width <= 0 || box.height <= 0) return;
        // Across, the pointer counts 640 pixels whatever the mode; down, the mode's lines.
        push({kind: 2, dx: e.movementX * 640 / box.width, dy: e.movementY * canvas.height / box.height});
    });
    // DOM buttons: bit 0 left, bit 1 right, as the driver counts them.
    canvas.addEventListener('mousedown', function(e) { allowSound(); push({kind: 3, buttons: e.buttons & 3}); e.preventDefault(); });
    window.addEventListener('mouseup', function(e) { push({kind: 3, buttons: e.buttons & 3}); });
    window.addEventListener('blur', function() { push({kind: 3, buttons: 0}); });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
});

// The next queued event: 0 when none waits, else its kind (1 key: flags in ints[0], code in
// code; 2 motion in pointer pixels: reals[0], reals[1]; 3 buttons now held: ints[0]; 4 the
// Scroll Lock stand-in).
EM_JS(int, page_next_event, (int* ints, double* reals, char* code, int code_size), {
    var e = Module.karven.events.shift();
    if (!e) return 0;
    if (e.kind === 1) { HEAP32[ints >> 2] = e.flags; stringToUTF8(e.code, code, code_size); }
    if (e.kind === 2) { HEAPF64[reals >> 3] = e.dx; HEAPF64[(reals >> 3) + 1] = e.dy; }
    if (e.kind === 3) HEAP32[ints >> 2] = e.buttons;
    return e.kind;
});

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
    var page = Module.karven;
    var canvas = page.canvas;
    if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
    page.context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height), 0, 0);
    page.frames++;
    if (page.firstFrameMs === null) {
        page.firstFrameMs = -1;
        requestAnimationFrame(function() { page.firstFrameMs = performance.now(); });
    }
});

// The console bell: a square wave of 880 Hz for 0.2 s, as in the window.
EM_JS(void, page_beep, (), {
    var page = Module.karven;
    try {
        if (!page.audio) page.audio = new AudioContext();
        var audio = page.audio;
        if (audio.state !== 'running') audio.resume();
        var tone = audio.createOscillator();
        var volume = audio.createGain();
        tone.type = 'square';
        tone.frequency.value = 880;
        volume.gain.value = 0.08;
        tone.connect(volume);
        volume.connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.2);
    } catch (e) {}
});

EM_JS(double, page_local_time_of_day_ms, (), {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
});

EM_JS(int, page_clock_parameter, (char* out, int size), {
    var value = new URLSearchParams(location.search).get('clock');
    if (value === null) return 0;
    stringToUTF8(value, out, size);
    return 1;
});

EM_JS(void, page_show_message, (const char* text), {
    var box = document.getElementById('message');
    if (box) { box.textContent = UTF8ToString(text); box.hidden = false; }
});

EM_JS(void, page_end, (int status), {
    Module.karven.ended = true;
    Module.karven.exitStatus = status;
});
// clang-format on

namespace karven {
namespace {

// The exit status of a run that a programming error stopped, as the karven command gives it.
constexpr int kExitProgrammingError = 70;

// The time of day moves on at the PC timer's tick, 65536 periods of 1.193182 MHz (about 18.2
// times a second, in steps of 5 or 6 hundredths), as the DOS clock did.
constexpr double kClockStepMs = 65536.0 / 1193.182;

constexpr size_t kMaxQueuedButtons = 16;

// A program that polls without reading the clock still lets the page breathe this often.
constexpr double kLongestTurnMs = 16.0;

class WebHost final : public Host {
public:
    explicit WebHost(std::optional<uint32_t> pinned_clock) : pinned_clock_(pinned_clock), last_turn_ms_(emscripten_get_now()) {}

    uint32_t device_read(DeviceRead what, Platform& platform) override {
        take_input(platform);
        apply_buttons(what, platform);
        if (what != DeviceRead::Clock) {
            if (emscripten_get_now() - last_turn_ms_ > kLongestTurnMs) give_turn(platform, 0.0);
            return last_clock_.value_or(0);
        }
        uint32_t now = time_of_day();
        // The program reads the clock again within the same step: it is waiting, so the page
        // has the time until the next step, or until input comes.
        if (now == last_clock_ && page_has_events() == 0) {
            give_turn(platform, ms_to_next_step());
            take_input(platform);
            apply_buttons(what, platform);
            now = time_of_day();
        } else if (emscripten_get_now() - last_turn_ms_ > kLongestTurnMs) {
            give_turn(platform, 0.0);
        }
        last_clock_ = now;
        return now;
    }

    void beep() override { page_beep(); }

    // Shows the screen when the picture, the palette or the pointer changed since last time.
    void present(const Platform& platform) {
        const uint64_t screen_version = platform.screen.version();
        const uint64_t mouse_version = platform.mouse.version();
        if (shown_ && screen_version == shown_screen_ && mouse_version == shown_mouse_) return;
        const std::vector<uint8_t> rgb = compose_rgb(platform.screen, platform.mouse);
        const size_t pixels = rgb.size() / 3;
        rgba_.resize(pixels * 4);
        for (size_t i = 0; i < pixels; ++i) {
            rgba_[4 * i] = rgb[3 * i];
            rgba_[4 * i + 1] = rgb[3 * i + 1];
            rgba_[4 * i + 2] = rgb[3 * i + 2];
            rgba_[4 * i + 3] = 255;
        }
        page_present(rgba_.data(), platform.screen.width(), platform.screen.height());
        shown_ = true;
        shown_screen_ = screen_version;
        shown_mouse_ = mouse_version;
    }

private:
    // The clock starts at the program's first reading, so that a pinned time is exactly what
    // the program reads first.
    uint32_t time_of_day() {
        const double now_ms = emscripten_get_now();
        if (!clock_origin_ms_) {
            clock_origin_ms_ = now_ms;
            start_hundredths_ = pinned_clock_.value_or(static_cast<uint32_t>(page_local_time_of_day_ms() / 10.0) % kHundredthsPerDay);
        }
        const double ticks = std::floor((now_ms - *clock_origin_ms_) / kClockStepMs);
        const auto elapsed = static_cast<uint64_t>(ticks * kClockStepMs / 10.0);
        return static_cast<uint32_t>((start_hundredths_ + elapsed) % kHundredthsPerDay);
    }

    double ms_to_next_step() const {
        const double elapsed_ms = emscripten_get_now() - clock_origin_ms_.value_or(0.0);
        return std::max(0.0, (std::floor(elapsed_ms / kClockStepMs) + 1.0) * kClockStepMs - elapsed_ms);
    }

    void give_turn(const Platform& platform, double timeout_ms) {
        present(platform);
        if (timeout_ms > 0.0 && !waited_) {
            waited_ = true;
            page_first_wait();
        }
        page_wait(timeout_ms);
        last_turn_ms_ = emscripten_get_now();
    }

    // A button change waits until the program has looked at the mouse since the one before,
    // so that it sees a press and its release however quick the click.
    void apply_buttons(DeviceRead what, Platform& platform) {
        if (!button_queue_.empty() && mouse_looked_) {
            buttons_ = button_queue_.front();
            button_queue_.pop_front();
            platform.mouse.host_buttons(buttons_);
            mouse_looked_ = false;
        }
        if (what == DeviceRead::Mouse) mouse_looked_ = true;
    }

    // Queued input into the platform; button changes into their own queue.
    void take_input(Platform& platform) {
        int ints[1] = {0};
        double reals[2] = {0.0, 0.0};
        char code[40] = {};
        for (;;) {
            const int kind = page_next_event(ints, reals, code, sizeof code);
            if (kind == 0) return;
            if (kind == 4) {
                platform.scroll_lock = !platform.scroll_lock;
            } else if (kind == 1) {
                const PhysicalKey key = physical_key_from_code(code);
                if (key == PhysicalKey::ScrollLock) {
                    platform.scroll_lock = !platform.scroll_lock;
                    continue;
                }
                KeyModifiers modifiers;
                modifiers.shift = (ints[0] & 1) != 0;
                modifiers.alt = (ints[0] & 4) != 0;
                modifiers.caps_lock = (ints[0] & 8) != 0;
                modifiers.num_lock = (ints[0] & 16) != 0;
                std::string bytes = bios_key_string(key, modifiers);
                if (!bytes.empty()) platform.keyboard.push(std::move(bytes));
            } else if (kind == 2) {
                // One picture pixel of movement is one pointer pixel at the driver's start
                // ratio of 8 and 16 mickeys per 8 pixels.
                motion_rest_x_ += reals[0];
                motion_rest_y_ += reals[1] * 2.0;
                const double mickeys_x = std::trunc(motion_rest_x_);
                const double mickeys_y = std::trunc(motion_rest_y_);
                motion_rest_x_ -= mickeys_x;
                motion_rest_y_ -= mickeys_y;
                platform.mouse.host_motion(static_cast<int>(mickeys_x), static_cast<int>(mickeys_y));
            } else if (kind == 3) {
                const int buttons = ints[0] & 3;
                const int last = button_queue_.empty() ? buttons_ : button_queue_.back();
                if (buttons != last && button_queue_.size() < kMaxQueuedButtons) button_queue_.push_back(buttons);
            }
        }
    }

    std::optional<uint32_t> pinned_clock_;
    std::optional<double> clock_origin_ms_;
    uint32_t start_hundredths_ = 0;
    std::optional<uint32_t> last_clock_;
    double last_turn_ms_ = 0.0;
    double motion_rest_x_ = 0.0;
    double motion_rest_y_ = 0.0;
    int buttons_ = 0;  // as the driver has them
    std::deque<int> button_queue_;
    bool mouse_looked_ = true;
    bool waited_ = false;
    bool shown_ = false;
    uint64_t shown_screen_ = 0;
    uint64_t shown_mouse_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace

int run_in_page(PageProgram program) {
    page_install();
    std::optional<uint32_t> pinned_clock;
    char parameter[64] = {};
    if (page_clock_parameter(parameter, sizeof parameter) != 0) {
        uint32_t hundredths = 0;
        std::string error;
        if (!parse_clock_parameter(parameter, hundredths, error)) {
            page_show_message(error.c_str());
            page_end(2);
            return 2;
        }
        pinned_clock = hundredths;
    }
    WebHost host(pinned_clock);
    Platform platform(host, true);
    int status = 0;
    try {
        status = program(platform);
    } catch (const std::exception& e) {
        // A programming error: the run stops with its message, as on the other hosts.
        host.present(platform);
        page_show_message((std::string("The program stopped: ") + e.what()).c_str());
        page_end(kExitProgrammingError);
        return kExitProgrammingError;
    }
    host.present(platform);
    page_show_message("The program has ended. Reload the page to play again.");
    page_end(status);
    return status;
}

}  // namespace karven
