// The headless host: no window, no sound, all input from a script, and a virtual clock that
// advances by exactly 1 ms at every device read, so the same script gives the same run, screen
// for screen, on any machine. Nothing sleeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/headless/script.h"
#include "platform/host.h"
#include "platform/kit/clock.h"
#include "platform/kit/exit_status.h"

namespace karven {

// After the script's end (the sum of its waits) the program has this long to end by itself.
inline constexpr uint64_t kGraceAfterScriptMs = 10'000;

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(const Script& script);

    // Applies, in script order, every event whose time has come, answers the reading and lets
    // 1 ms pass. Throws HostStop{kExitTimeLimit} at the end of the grace time and
    // HostStop{kExitScreenFile} when a screen file cannot be written (see failure()).
    uint32_t device_read(DeviceRead what, Platform& platform) override;
    void beep() override { ++beeps_; }

    uint64_t now_ms() const { return clock_.now_ms(); }  // virtual time of day of the next read
    uint64_t device_reads() const { return clock_.elapsed_ms(); }
    uint64_t beeps() const { return beeps_; }
    size_t events_applied() const { return next_event_; }
    // Why the host stopped the run, when it did; empty otherwise.
    const std::string& failure() const { return failure_; }

private:
    void apply(const ScriptEvent& event, Platform& platform);

    const Script& script_;
    VirtualClock clock_;
    uint64_t beeps_ = 0;
    size_t next_event_ = 0;
    int buttons_ = 0;
    std::string failure_;
};

// Runs program on a fresh Platform (with the mouse driver unless the script says nomouse)
// whose host is a HeadlessHost of script, and returns the exit status: the program's own when
// it returns, kExitTimeLimit or kExitScreenFile when the host stops it, kExitProgrammingError
// when a programming error escapes it. Messages go to standard error.
int run_headless(const Script& script, const std::function<int(Platform&)>& program);

}  // namespace karven
