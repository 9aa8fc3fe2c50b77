/*
 * Runs a program against a script on virtual time. Each device read first applies the events that
 * have come due, then is counted, shown to the watcher and answered from the clock, so it is the
 * program's own reads that move the run forward. The host ends a run by throwing HostStop out of a
 * read, and run_headless turns the outcome into messages and an exit status. A movie, when asked
 * for, takes its pictures through the same watcher.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/headless/screen_files.h"
#include "platform/kit/files.h"
#include "platform/kit/movie.h"
#include "platform/kit/quoting.h"
#include "platform/kit/run_caught.h"
#include "platform/kit/signals.h"
#include "platform/platform.h"

namespace karven {

HeadlessHost::HeadlessHost(Script script)
    : events_(std::move(script.events)),
      paths_(std::move(script.paths)),
      end_ms_(script.end_ms),
      clock_(script.clock_ms) {}

uint32_t HeadlessHost::device_read(DeviceRead what, HostInput& input, const HostView& view) {
    const uint64_t elapsed_ms = clock_.elapsed_ms();
    while (next_ < events_.size() && events_[next_].time_ms <= elapsed_ms) {
        // Counted before it is applied: a screen file that fails stops the run at this event.
        ++events_applied_;
        // next_ moves on before apply runs, so an event that throws is not met a second time.
        apply(events_[next_++], input, view);
    }
    // Both conditions are needed, since add() can still bring events and move the end. With the
    // end at 5000 ms, the first read at 15000 ms or later stops the run, and that read is not
    // counted.
    if (next_ == events_.size() && elapsed_ms >= end_ms_ + kGraceAfterScriptMs) throw HostStop{kExitTimeLimit};
    ++reads_[static_cast<size_t>(what)];
    if (watcher_) watcher_(what, view);
    return clock_.read();
}

void HeadlessHost::add(ScriptEvent event) {
    // Events added as a run goes would pile up behind it: those applied are let go now and then.
    if (next_ > 1024 && next_ * 2 > events_.size()) {
        // Erasing only when more than half of the events are done keeps the cost of moving the
        // others small for each event added.
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
        next_ = 0;
    }
    // Raising a past time to the present keeps the waiting events sorted, which the search below
    // relies on.
    event.time_ms = std::max(event.time_ms, clock_.elapsed_ms());
    end_ms_ = std::max(end_ms_, event.time_ms);
    // upper_bound finds the place behind events of equal time, and starting at next_ keeps the new
    // one out of those already applied.
    const auto after = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(),
                                        event.time_ms, [](uint64_t t, const ScriptEvent& e) { return t < e.time_ms; });
    events_.insert(after, std::move(event));
}

void HeadlessHost::apply(const ScriptEvent& event, HostInput& input, const HostView& view) {
    switch (event.kind) {
        case ScriptEventKind::Key: input.push_key(event.key); break;
        case ScriptEventKind::ScrollLock: input.set_scroll_lock(event.on); break;
        case ScriptEventKind::Move: input.move_pointer_to(event.x, event.y); break;
        case ScriptEventKind::Down:
        case ScriptEventKind::Up:
            // The driver gets the state of all buttons, not the change: pressing right (2) while
            // left (1) is held gives 3, and releasing left then gives 2.
            buttons_ = event.kind == ScriptEventKind::Down ? buttons_ | event.button : buttons_ & ~event.button;
            input.set_buttons(buttons_);
            break;
        case ScriptEventKind::End: throw HostStop{kExitEnded};
        case ScriptEventKind::Screen: {
            std::string error;
            if (!write_screen_file(paths_.at(event.path), view.screen, view.pointer, error)) {
                // Stored before the throw, because run_headless prints it once the run has ended.
                failure_ = "line " + std::to_string(event.line) + ": " + error;
                throw HostStop{kExitScreenFile};
            }
            break;
        }
    }
}

int run_headless(Script script, const std::function<int(Platform&)>& program, const MovieRequest& request) {
    end_on_stop_signals();
    const bool filmed = !request.path.empty();
    // The movie goes to its file as the run goes: its temporary file is made before the run.
    FileReplacement movie_file;
    std::string error;
    const auto movie_failed = [&](const std::string& why) {
        std::fprintf(stderr, "karven: cannot write the movie %s: %s\n", quoted_path(request.path).c_str(), why.c_str());
        return kExitScreenFile;
    };
    if (filmed && !movie_file.begin(request.path, error)) return movie_failed(error);
    const bool mouse_installed = script.mouse_installed;
    HeadlessHost host(std::move(script));
    Platform platform(host, mouse_installed);
    Movie movie(request.scale, request.shape);
    if (filmed) {
        movie.stream_to(movie_file);
        // The clock moves on only after the watcher returns, so now_ms() is still the time of this
        // read.
        host.on_read([&](DeviceRead, const HostView& view) { movie.show(view, host.now_ms()); });
    }
    const RunEnd end = run_caught([&] { return program(platform); });
    if (!host.failure().empty()) {
        std::fprintf(stderr, "karven: %s\n", host.failure().c_str());
    } else if (end.host_stopped && end.exit_status == kExitTimeLimit) {
        std::fprintf(stderr, "karven: the program was still running %d seconds after the script's end\n",
                     static_cast<int>(kGraceAfterScriptMs / 1000));
    }
    const int status = report_end(end);
    if (!filmed) return status;
    // The movie ends with the picture as the run left it.
    std::vector<uint8_t> unused;
    // The file is committed only when the movie finished. A failure of either replaces the
    // program's own status.
    if (!movie.finish(HostView{platform.screen, platform.mouse}, host.now_ms(), unused, error) ||
        !movie_file.commit(error))
        return movie_failed(error);
    return status;
}

}  // namespace karven
