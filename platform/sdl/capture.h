// What the window keeps of a session: F12's screenshots, Shift+F12's movies and the recording
// of the input as a headless script. Each is said on standard output (or, when it cannot be
// written, on standard error) and noted in the recording, with the pointer's last move before it.
// The recording is opened before the window, so that one that cannot be written ends the start
// before a window opens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/host.h"
#include "platform/kit/files.h"
#include "platform/kit/hints.h"
#include "platform/kit/movie.h"
#include "platform/sdl/recorder.h"

namespace karven::sdl {

class Capture {
public:
    // Screenshots and movies go into folder ("" for the current one), made when first needed.
    explicit Capture(std::string folder) : folder_(std::move(folder)) {}

    // The recording, when there is one: see Recorder.
    bool record_to(const std::string& path, const std::string& language, std::string& error) {
        return recorder_.open(path, language, error);
    }
    void start(uint32_t hundredths) { recorder_.start(hundredths); }
    void finish(const std::string& reason) { recorder_.finish(reason); }
    // The session ended at now_ms from outside the program (the window closed, a signal).
    void end(uint64_t now_ms, const std::string& reason) { recorder_.end(now_ms, reason); }
    const std::string& recording_failure() const { return recorder_.failure(); }
    // A line said on standard output did not reach it (said on standard error at the first): the
    // run then ends with kExitOutputFailed.
    bool output_failed() const { return output_failed_; }

    // Input at the read at virtual time now_ms (ms since the first), as the recording keeps it.
    // The game's pointer moved: the move is recorded before the next event, or at the next look
    // at the mouse or slice of time.
    void pointer_moved() { moved_ = true; }
    void record_move(uint64_t now_ms, const HostView& view);
    void key(uint64_t now_ms, const HostView& view, const std::string& key_string);
    void scroll_lock(uint64_t now_ms, const HostView& view, bool on);
    // The driver's buttons change from before to now.
    void buttons(uint64_t now_ms, const HostView& view, int before, int now);

    // F12: the picture, scaled for a window that shows it shown_width pixels wide. Returns what
    // the window shows the player: the name saved, or why nothing was.
    std::string screenshot(uint64_t now_ms, const HostView& view, int shown_width, const Hints* hints = nullptr);
    // Shift+F12: a movie begins, or the one under way is saved; returns what the window shows.
    // clock_ms is the virtual clock's time of day (ms since its midnight), at which the movie's
    // frames are timed. The movie has the 4:3 shape of the window's picture.
    std::string toggle_movie(uint64_t now_ms, const HostView& view, uint64_t clock_ms);
    // At every read: the picture for the movie under way.
    void film(const HostView& view, uint64_t clock_ms) {
        if (movie_ && !movie_ended_) movie_->show(view, clock_ms);
    }
    // Shift+F12 again, or the end of the session (ending): the movie ends with the picture now.
    // Returns what the window shows, "" when no movie was under way. A movie that cannot be saved
    // is kept, ended, and said: the next Shift+F12 tries again; at the end of the session it goes
    // under its name into the temporary folder, which is said too.
    std::string save_movie(uint64_t now_ms, const HostView& view, uint64_t clock_ms, bool ending = false);

private:
    void say(const std::string& line);
    // A path for a new capture with that ending, the folder made; false with the message (said
    // on standard error too) when the folder cannot be.
    bool new_path(const char* ending, std::string& path, std::string& message);
    // The end of the session, the movie's own name refused: the whole of it into the temporary
    // folder; returns what the window shows.
    std::string save_movie_elsewhere(uint64_t now_ms, const std::string& why);

    std::string folder_;
    Recorder recorder_;
    bool output_failed_ = false;
    bool moved_ = false;
    FileReplacement movie_file_;    // where it goes
    std::unique_ptr<Movie> movie_;  // while Shift+F12 films
    std::string movie_name_;
    bool movie_ended_ = false;  // its last picture is in; its save failed
};

}  // namespace karven::sdl
