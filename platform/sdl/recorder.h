// Writes a session's input as a headless script: the clock at start, then keys, Scroll Lock
// changes, pointer moves and buttons, each after a `wait` from the one before. Times are the
// host's virtual milliseconds since the first device read, so that a headless run of the
// script delivers every event before the same device read as the session did. Every line is
// flushed at once and checked: the script is complete whenever the session ends, or the
// session is told that it is not.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace karven::sdl {

class Recorder {
public:
    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Opens path for writing; false with a message in error when it cannot be. The first line
    // says how to replay it; a language other than the default ("en") follows as `lang en`, so
    // that the replay needs no option.
    bool open(const std::string& path, const std::string& language, std::string& error);

    // The time of day at the first device read, in hundredths since midnight.
    void start(uint32_t hundredths);
    // Events, at time_ms since the first device read.
    void key(uint64_t time_ms, const std::string& key_string);
    void scroll_lock(uint64_t time_ms, bool on);
    void move(uint64_t time_ms, int x, int y);
    void button(uint64_t time_ms, bool down, bool right);
    // A screenshot taken at time_ms, as a comment: a `screen` command in its place shows the
    // same picture in a replay.
    void screenshot(uint64_t time_ms, const std::string& name);
    // A movie begun or saved at time_ms, as a comment (its last frame is the picture a `screen`
    // command in place of the saving shows).
    void movie(uint64_t time_ms, const std::string& name, bool saved);
    // A closing comment saying why the session ended; then nothing more is written.
    void finish(const std::string& reason);
    // The session ended at time_ms from outside the program (the window closed, a signal), as the
    // program did not: `end` there ends the replay too, with the same status, then finish(reason).
    void end(uint64_t time_ms, const std::string& reason);

    // Why a line did not reach the file (a full disk, a device that takes nothing), or "" while
    // every line has. The first failure is said on standard error at once, and the recording
    // stops there: the host says it again at the end and ends with a failure status.
    const std::string& failure() const { return failure_; }

private:
    void event(uint64_t time_ms, const std::string& line);
    void line(const std::string& text);

    void fail(const char* reason);

    std::FILE* file_ = nullptr;
    std::string path_;
    uint64_t last_ms_ = 0;
    std::string failure_;
};

}  // namespace karven::sdl
