// A host for tests: a virtual clock that advances 1 ms at every device read, and keys, Scroll
// Lock, mouse moves and buttons that arrive at given virtual times. A read at virtual time t ms
// answers floor(t / 10) hundredths (modulo a day), then the clock moves on by 1 ms.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"

namespace karven::test {

inline constexpr uint64_t kMsPerDay = 86'400'000;

class ScriptedHost : public Host {
public:
    // start_ms: the time of day at the first read, in ms since midnight.
    explicit ScriptedHost(uint64_t start_ms = 12 * 3'600'000) : now_ms_(start_ms), start_ms_(start_ms) {}

    // Events at a time relative to the start (ms); events of the same time apply in the order given.
    void key_at(uint64_t at_ms, std::string key) {
        add(at_ms, [key = std::move(key)](Platform& p) { p.keyboard.push(key); });
    }
    void scroll_lock_at(uint64_t at_ms, bool on) {
        add(at_ms, [on](Platform& p) { p.scroll_lock = on; });
    }
    void move_at(uint64_t at_ms, int x, int y) {
        add(at_ms, [x, y](Platform& p) { p.mouse.host_move_to(x, y); });
    }
    void buttons_at(uint64_t at_ms, int buttons) {
        add(at_ms, [buttons](Platform& p) { p.mouse.host_buttons(buttons); });
    }
    // Called at every device read after the events have been applied.
    void on_read(std::function<void(DeviceRead, Platform&)> watcher) { watcher_ = std::move(watcher); }
    // A runaway wait ends the test with HostStop instead of hanging it.
    void set_limit_ms(uint64_t limit_ms) { limit_ms_ = limit_ms; }

    uint32_t device_read(DeviceRead what, Platform& platform) override {
        const uint64_t elapsed_ms = now_ms_ - start_ms_;
        if (elapsed_ms > limit_ms_) throw HostStop{3};
        while (next_ < events_.size() && events_[next_].at_ms <= elapsed_ms) events_[next_++].apply(platform);
        ++reads_[static_cast<int>(what)];
        if (watcher_) watcher_(what, platform);
        const auto hundredths = static_cast<uint32_t>((now_ms_ % kMsPerDay) / 10);
        ++now_ms_;
        return hundredths;
    }
    void beep() override { ++beeps_; }

    // Virtual ms since the start: the number of device reads so far.
    uint64_t elapsed_ms() const { return now_ms_ - start_ms_; }
    int reads(DeviceRead what) const { return reads_[static_cast<int>(what)]; }
    int beeps() const { return beeps_; }

private:
    struct Event {
        uint64_t at_ms;
        std::function<void(Platform&)> apply;
    };
    void add(uint64_t at_ms, std::function<void(Platform&)> apply) {
        if (at_ms < elapsed_ms()) throw std::logic_error("scripted host: an event in the past");
        const auto pos = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), at_ms,
                                          [](uint64_t t, const Event& e) { return t < e.at_ms; });
        events_.insert(pos, Event{at_ms, std::move(apply)});
    }

    uint64_t now_ms_;
    uint64_t start_ms_;
    uint64_t limit_ms_ = 3'600'000;
    std::vector<Event> events_;
    size_t next_ = 0;
    int reads_[3] = {0, 0, 0};
    int beeps_ = 0;
    std::function<void(DeviceRead, Platform&)> watcher_;
};

}  // namespace karven::test
