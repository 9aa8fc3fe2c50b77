/*
 * Answers the program's device reads and runs a whole session around them. Every read passes
 * through one routine, which waits when the pacer gives a deadline, takes in the desktop's events,
 * refreshes the picture and lastly returns the virtual time. The session function builds the
 * capture, then the host that refers to it, then the platform, and runs the program inside a
 * catcher. A closed window or a signal leaves the program by an exception thrown from within a
 * read.
 */
#include "platform/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/kit/exit_status.h"
#include "platform/kit/local_time.h"
#include "platform/kit/run_caught.h"
#include "platform/platform.h"
#include "platform/sdl/stop_signals.h"
#include "platform/sdl/window_host_class.h"

namespace karven {
namespace sdl {
namespace {

// The time of day in hundredths of a second since midnight, local time.
uint32_t local_hundredths_now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const std::tm local = local_time(seconds);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // A leap second (tm_sec 60) counts as 59, so the sum before wrapping is at most 86399 * 100 +
    // 99 = 8639999.
    const uint32_t day_seconds =
        static_cast<uint32_t>((local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59));
    return wrap_day(uint64_t{day_seconds} * 100 + static_cast<uint64_t>(ms / 10));
}

}  // namespace

// Only differences between two readings mean anything; setting the system's time of day does not
// disturb them.
double real_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

WindowHost::WindowHost(const WindowOptions& options, Capture& capture)
    : window_(options),
      beeper_(options.verbose),
      capture_(capture),
      fullscreen_changed_(options.fullscreen_changed),
      cell_width_(options.cell_width),
      cell_height_(options.cell_height),
      hints_(options.hints) {}

uint32_t WindowHost::device_read(DeviceRead what, HostInput& input, const HostView& view) {
    const Machine machine{input, view};
    if (!started_) begin(machine);
    now_ms_ = clock_.elapsed_ms();
    bool new_slice = false;
    const std::optional<double> until = pacer_.read(now_ms_, view.screen.version(), new_slice);
    // False also when wait_until returned without sleeping, and the events must then be pumped
    // below.
    const bool pumped = until && wait_until(*until, machine);
    // Reads come many to the millisecond in the program's pauses: those within one slice
    // return at once, and only the others look at the desktop.
    if (new_slice || what != DeviceRead::Clock || now_ms_ == 0) {
        if (!pumped) pump(machine);
        end_note_when_due();
        if (new_slice || what == DeviceRead::Mouse) capture_.record_move(now_ms_, machine.view);
        show_if_changed(machine);
    }
    // After the pump, so that a click handled during this read can already count in it.
    apply_buttons(machine, what);
    show_arrow_if_outside(machine);
    capture_.film(view, clock_.now_ms());
    stop_if_asked(machine);
    // The program has looked at the input that made it hurry.
    if (what != DeviceRead::Clock) pacer_.looked();
    return clock_.read();
}

void WindowHost::begin(const Machine& machine) {
    started_ = true;
    const uint32_t start_hundredths = local_hundredths_now();
    // Noon is 4320000 hundredths, thus 43200000 ms. The clock and the capture start from the same
    // rounded value, so they agree on the time of day.
    clock_ = VirtualClock(uint64_t{start_hundredths} * 10);
    pacer_.start();
    capture_.start(start_hundredths);
    combo_scroll_lock_ = false;
    // Comes after capture_.start, because a lock that is already on is passed to the capture as a
    // change.
    update_scroll_lock(SDL_GetModState(), machine);
    focused_ = SDL_GetKeyboardFocus() != nullptr;
    int x = 0;
    int y = 0;
    if (SDL_GetMouseFocus() != nullptr) {
        SDL_GetMouseState(&x, &y);
        follow_hand_at(x, y, machine);
    }
}

void WindowHost::show_note(const std::string& note) {
    // An empty note leaves the previous one and its deadline alone.
    if (note.empty()) return;
    window_.show_note(note);
    note_until_ = real_ms() + kNoteMs;
}

void WindowHost::end_note_when_due() {
    if (note_until_ == 0.0 || real_ms() < note_until_) return;
    note_until_ = 0.0;
    window_.show_note("");
}

// When both a close and a signal are pending, the close gives the reason.
void WindowHost::stop_if_asked(const Machine& machine) {
    if (!quit_ && !stop_requested()) return;
    save_movie(machine.view);
    capture_.end(now_ms_, quit_ ? "the window was closed" : "stopped by a signal");
    throw HostStop{0};
}

}  // namespace sdl

int run_in_window(const WindowOptions& options, const std::function<int(Platform&)>& program) {
    sdl::StopSignals signals;
    // The recording is opened first: one that cannot be written ends the start before a window
    // opens.
    sdl::Capture capture(options.capture_folder);
    if (!options.record_path.empty()) {
        std::string error;
        if (!capture.record_to(options.record_path, options.script_language, error)) {
            std::fprintf(stderr, "karven: %s\n", error.c_str());
            return kExitOutputFailed;
        }
    }
    // Declared after capture and so destroyed before it: the host keeps a reference to it.
    std::unique_ptr<sdl::WindowHost> host;
    try {
        host = std::make_unique<sdl::WindowHost>(options, capture);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "karven: %s\n", e.what());
        return kExitNoWindow;
    }
    Platform platform(*host, true);
    const RunEnd end = run_caught([&] {
        const int status = program(platform);
        // Reached only when the program returns by itself; stop_if_asked has done the same work
        // before its throw.
        host->save_movie(HostView{platform.screen, platform.mouse});
        capture.finish("the program ended");
        return status;
    });
    const int status = report_end(end);
    const std::string& failure = capture.recording_failure();
    if (!failure.empty()) std::fprintf(stderr, "karven: %s\n", failure.c_str());
    if (failure.empty() && !capture.output_failed()) return status;
    // A failed output replaces only a status of 0: a program that returned 3 still ends with 3.
    return status != 0 ? status : kExitOutputFailed;
}

}  // namespace karven
