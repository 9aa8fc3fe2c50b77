/*
 * Writes input events to a text script as they happen. The event methods pass through event(),
 * which puts the time gap before the command, and line(), which writes and flushes. A null file_
 * means not open, finished or failed, and later calls then write nothing, so callers need not
 * check first. The first failure is kept in failure_.
 */
#include "platform/sdl/recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/kit/files.h"
#include "platform/kit/quoting.h"
#include "platform/kit/script_lines.h"

namespace karven::sdl {

Recorder::~Recorder() {
    if (file_ != nullptr) std::fclose(file_);
}

bool Recorder::open(const std::string& path, const std::string& language, std::string& error) {
    path_ = path;
    std::string reason;
    file_ = open_output_stream(path, reason);
    if (file_ == nullptr) {
        error = "cannot write the recording " + quoted_path(path) + ": " + reason;
        return false;
    }
    line("# KARVEN input, recorded in a window; karven --headless with this file replays it");
    if (!language.empty()) line(language_line(language));
    return true;
}

void Recorder::start(uint32_t hundredths) {
    if (file_ == nullptr) return;
    line(clock_line(hundredths));
}

void Recorder::key(uint64_t time_ms, const std::string& key_string) {
    // A key with no script line is dropped before event(), so last_ms_ stays and its time goes
    // into the next event's wait.
    const std::string command = key_line(key_string);
    if (!command.empty()) event(time_ms, command);
}

void Recorder::scroll_lock(uint64_t time_ms, bool on) { event(time_ms, scroll_lock_line(on)); }

void Recorder::move(uint64_t time_ms, int x, int y) { event(time_ms, move_line(x, y)); }

void Recorder::button(uint64_t time_ms, bool down, bool right) { event(time_ms, button_line(down, right)); }

void Recorder::screenshot(uint64_t time_ms, const std::string& name) { event(time_ms, "# screenshot " + name); }

void Recorder::movie(uint64_t time_ms, const std::string& name, bool saved) {
    event(time_ms, (saved ? "# movie saved " : "# movie begun ") + name);
}

void Recorder::finish(const std::string& reason) {
    if (file_ == nullptr) return;
    line("# " + reason);
    // The closing comment itself may have failed, in which case line() has already closed the
    // file.
    if (file_ == nullptr) return;
    std::FILE* const file = file_;
    // Cleared before closing, so that the destructor can't close the same file again. Closing is
    // checked too, as it can report a late write error.
    file_ = nullptr;
    if (std::fclose(file) != 0) fail(std::strerror(errno));
}

void Recorder::end(uint64_t time_ms, const std::string& reason) {
    event(time_ms, end_line());
    finish(reason);
}

void Recorder::event(uint64_t time_ms, const std::string& command) {
    if (file_ == nullptr) return;
    // After an event at 100 ms, one at 250 writes a wait of 150; a second at 250 writes none. An
    // earlier time writes none either and never moves last_ms_ back.
    if (time_ms > last_ms_) {
        line(wait_line(time_ms - last_ms_));
        last_ms_ = time_ms;
    }
    line(command);
}

void Recorder::line(const std::string& text) {
    if (file_ == nullptr) return;
    if (std::fputs(text.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
        // Kept before fclose, which may change errno.
        const int error = errno;
        std::fclose(file_);
        file_ = nullptr;
        fail(std::strerror(error));
    }
}

void Recorder::fail(const char* reason) {
    if (!failure_.empty()) return;
    failure_ = "cannot write the recording " + quoted_path(path_) + ": " + reason;
    std::fprintf(stderr, "karven: %s\n", failure_.c_str());
}

}  // namespace karven::sdl
