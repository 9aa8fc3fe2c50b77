#include "platform/headless/headless_host.h"

#include <cstdio>

#include "platform/headless/screen_files.h"
#include "platform/kit/run_caught.h"
#include "platform/platform.h"

namespace karven {

HeadlessHost::HeadlessHost(const Script& script) : script_(script), clock_(script.clock_ms) {}

uint32_t HeadlessHost::device_read(DeviceRead, Platform& platform) {
    const uint64_t elapsed_ms = clock_.elapsed_ms();
    while (next_event_ < script_.events.size() && script_.events[next_event_].time_ms <= elapsed_ms) {
        // Counted before it is applied: a screen file that fails stops the run at this event.
        apply(script_.events[next_event_++], platform);
    }
    if (next_event_ == script_.events.size() && elapsed_ms >= script_.end_ms + kGraceAfterScriptMs) {
        throw HostStop{kExitTimeLimit};
    }
    return clock_.read();
}

void HeadlessHost::apply(const ScriptEvent& event, Platform& platform) {
    switch (event.kind) {
        case ScriptEventKind::Key:
            platform.keyboard.push(event.key);
            break;
        case ScriptEventKind::ScrollLock:
            platform.scroll_lock = event.on;
            break;
        case ScriptEventKind::Move:
            if (platform.mouse.installed()) platform.mouse.host_move_to(event.x, event.y);
            break;
        case ScriptEventKind::Down:
        case ScriptEventKind::Up:
            buttons_ = event.kind == ScriptEventKind::Down ? buttons_ | event.button : buttons_ & ~event.button;
            if (platform.mouse.installed()) platform.mouse.host_buttons(buttons_);
            break;
        case ScriptEventKind::Screen: {
            std::string error;
            if (!write_screen_file(event.path, platform.screen, platform.mouse, error)) {
                failure_ = "line " + std::to_string(event.line) + ": " + error;
                throw HostStop{kExitScreenFile};
            }
            break;
        }
    }
}

int run_headless(const Script& script, const std::function<int(Platform&)>& program) {
    HeadlessHost host(script);
    const RunEnd end = run_caught([&] {
        Platform platform(host, script.mouse_installed);
        return program(platform);
    });
    if (!host.failure().empty()) {
        std::fprintf(stderr, "karven: %s\n", host.failure().c_str());
    } else if (end.host_stopped && end.exit_status == kExitTimeLimit) {
        std::fprintf(stderr, "karven: the program was still running %d seconds after the script's end\n",
                     static_cast<int>(kGraceAfterScriptMs / 1000));
    }
    return report_end(end);
}

}  // namespace karven
