// The headless host: no window, no sound, all input from a script, and a virtual clock that
// advances by exactly 1 ms at every device read, so the same script gives the same run, screen
// for screen, on any machine. Nothing sleeps. It is also the host of the tests: a test makes its
// script in code, may add events as the run goes, and watches the program at every read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/host.h"
#include "platform/kit/clock.h"
#include "platform/kit/exit_status.h"
#include "platform/kit/movie.h"

namespace karven {

struct Platform;

// After the script's end (the sum of its waits) the program has this long to end by itself.
inline constexpr uint64_t kGraceAfterScriptMs = 10'000;

class HeadlessHost final : public Host {
public:
    // Called at every device read, after the events due by then are applied and before the
    // program gets its answer; elapsed_ms() is the time of this read.
    using Watcher = std::function<void(DeviceRead what, const HostView& view)>;

    explicit HeadlessHost(Script script);

    // Applies, in script order, every event whose time has come, calls the watcher, answers the
    // reading and lets 1 ms pass. Throws HostStop{kExitTimeLimit} at the end of the grace time
    // and HostStop{kExitScreenFile} when a screen file cannot be written (see failure()).
    uint32_t device_read(DeviceRead what, HostInput& input, const HostView& view) override;
    void beep() override { ++beeps_; }

    // Before the run or from the watcher: one more event, after the events of its time. An
    // event whose time has passed comes at the next read; the script's end moves to its time.
    void add(ScriptEvent event);
    void on_read(Watcher watcher) { watcher_ = std::move(watcher); }

    uint64_t now_ms() const { return clock_.now_ms(); }          // virtual time of day of the next read
    uint64_t elapsed_ms() const { return clock_.elapsed_ms(); }  // ms since the start: the reads so far
    uint64_t reads(DeviceRead what) const { return reads_[static_cast<size_t>(what)]; }
    uint64_t beeps() const { return beeps_; }
    size_t events_applied() const { return events_applied_; }
    size_t events_waiting() const { return events_.size() - next_; }
    // Why the host stopped the run, when it did; empty otherwise.
    const std::string& failure() const { return failure_; }

private:
    void apply(const ScriptEvent& event, HostInput& input, const HostView& view);

    // In order of time; those from next_ on are not yet applied. The script's own are taken
    // over as they are, without a copy.
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    std::vector<std::string> paths_;  // the screen files' names
    uint64_t end_ms_;
    VirtualClock clock_;
    Watcher watcher_;
    std::array<uint64_t, 3> reads_{};
    uint64_t beeps_ = 0;
    size_t events_applied_ = 0;
    int buttons_ = 0;
    std::string failure_;
};

// Runs program on a fresh Platform (with the mouse driver unless the script says nomouse)
// whose host is a HeadlessHost of script, and returns the exit status: the program's own when
// it returns, kExitTimeLimit or kExitScreenFile when the host stops it, kExitProgrammingError
// when a programming error escapes it. Messages go to standard error.
//
// With a movie path, the whole run is also written there as an animated GIF (movie.h), each
// pixel scale x scale (or stretched to 4:3), from the picture at every read and at the end; a
// movie that cannot be written gives kExitScreenFile.
struct MovieRequest {
    std::string path;
    int scale = 1;
    MovieShape shape = MovieShape::Native;
};
int run_headless(Script script, const std::function<int(Platform&)>& program, const MovieRequest& movie = {});

}  // namespace karven
