/*
 * Turns the window's capture requests into files, and its input into entries of the recording.
 * Both kinds of capture get their path from new_path; a screenshot is written in one go, while a
 * movie stays open in movie_ and streams into movie_file_ until save_movie commits it. Whether
 * movie_ is set decides what the next toggle does, and movie_ended_ marks a movie whose last
 * picture is in but whose save failed. Captures enter the recording only once their file operation
 * has succeeded.
 */
#include "platform/sdl/capture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/kit/files.h"
#include "platform/kit/hints.h"
#include "platform/kit/picture.h"
#include "platform/kit/png.h"
#include "platform/kit/user_folders.h"
#include "platform/screen.h"
#include "platform/sdl/screenshot.h"

namespace karven::sdl {
namespace {

// The last part of a path, which is what the window's title has room for.
std::string file_name_of(const std::string& path) {
    // Both separators count, so "shots/a.png" and "shots\a.png" each give "a.png"; a path without
    // one comes back whole.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Several moves between two events collapse into one entry, which holds the pointer's position
// now, at the time of recording. Without a pending move this does nothing, so callers need not
// check first.
void Capture::record_move(uint64_t now_ms, const HostView& view) {
    if (!moved_) return;
    moved_ = false;
    recorder_.move(now_ms, view.pointer.x(), view.pointer.y());
}

void Capture::key(uint64_t now_ms, const HostView& view, const std::string& key_string) {
    record_move(now_ms, view);
    recorder_.key(now_ms, key_string);
}

void Capture::scroll_lock(uint64_t now_ms, const HostView& view, bool on) {
    record_move(now_ms, view);
    recorder_.scroll_lock(now_ms, on);
}

// Compares the two masks bit by bit, so one call can record two changes: before 1 and now 2 gives
// a release for bit 1, then a press for bit 2, both at now_ms. A button held throughout adds
// nothing.
void Capture::buttons(uint64_t now_ms, const HostView& view, int before, int now) {
    record_move(now_ms, view);
    for (const int bit : {1, 2}) {
        if ((now & bit) != (before & bit)) recorder_.button(now_ms, (now & bit) != 0, bit == 2);
    }
}

std::string Capture::screenshot(uint64_t now_ms, const HostView& view, int shown_width, const Hints* hints) {
    std::string name;
    std::string message;
    if (!new_path(".png", name, message)) return message;
    const Screen& screen = view.screen;
    const auto [width, height] = screenshot_size(shown_width);
    std::vector<uint8_t> seen = compose_rgb(screen, view.pointer);
    // Hints are drawn at the screen's own size, before scaling, so they grow with the picture.
    if (hints != nullptr) draw_hints(seen, screen.width(), screen.height(), *hints);
    const std::vector<uint8_t> picture = scale_rgb(seen, screen.width(), screen.height(), width, height);
    std::vector<uint8_t> png;
    std::string error;
    // The file is not touched unless encoding succeeds; either step leaves its reason in error. On
    // failure the pending move also stays pending for the next event.
    if (!encode_png(picture, width, height, png, error) || !write_whole_file(name, png, error)) {
        std::fprintf(stderr, "karven: cannot write %s: %s\n", name.c_str(), error.c_str());
        return "cannot save " + file_name_of(name) + ": " + error;
    }
    record_move(now_ms, view);
    recorder_.screenshot(now_ms, name);
    say("screenshot " + name);
    return "saved " + file_name_of(name);
}

std::string Capture::toggle_movie(uint64_t now_ms, const HostView& view, uint64_t clock_ms) {
    if (movie_) return save_movie(now_ms, view, clock_ms);
    std::string message;
    if (!new_path(".gif", movie_name_, message)) return message;
    // A movie of what the window shows, from this read on, at the virtual clock, in the 4:3 shape
    // the window shows it. Its frames go to the file as they come: one that cannot be made is
    // said at once.
    std::string error;
    // movie_ is still empty here, so after a failure the next toggle starts afresh under a new
    // path.
    if (!movie_file_.begin(movie_name_, error)) {
        std::fprintf(stderr, "karven: cannot write %s: %s\n", movie_name_.c_str(), error.c_str());
        return "cannot save " + file_name_of(movie_name_) + ": " + error;
    }
    movie_ = std::make_unique<Movie>(1, MovieShape::FourByThree);
    // The file is attached before the first picture is shown, so that the opening frame already
    // has somewhere to go.
    movie_->stream_to(movie_file_);
    movie_->show(view, clock_ms);
    record_move(now_ms, view);
    recorder_.movie(now_ms, movie_name_, false);
    say("movie " + movie_name_ + " begun (Shift+F12 saves it)");
    return "filming " + file_name_of(movie_name_) + " (Shift+F12 saves it)";
}

// Finishes the movie once, however often saving is tried. A failed save that keeps the movie
// leaves movie_ set, so film() adds no more pictures and the next toggle comes back here.
std::string Capture::save_movie(uint64_t now_ms, const HostView& view, uint64_t clock_ms, bool ending) {
    if (!movie_) return "";
    std::string error;
    bool saved = false;
    if (movie_ended_) {
        // On a retry the last picture is already in, so view and clock_ms no longer affect the
        // movie; only the bytes still held are written.
        saved = movie_->write_held(error);
    } else {
        std::vector<uint8_t> unused;
        saved = movie_->finish(view, clock_ms, unused, error);
        movie_ended_ = true;
    }
    // The commit is skipped if writing failed, which also keeps the first error for the message.
    saved = saved && movie_file_.commit(error);
    if (!saved) {
        // Its bytes are in the new file and the movie, unless the movie itself failed.
        const bool kept = !movie_->failed() && !movie_file_.pending_path().empty();
        if (kept && !ending) {
            std::fprintf(stderr, "karven: cannot write %s: %s; the movie is kept, Shift+F12 tries again\n",
                         movie_name_.c_str(), error.c_str());
            return "cannot save " + file_name_of(movie_name_) + ": " + error + " (Shift+F12 tries again)";
        }
        std::fprintf(stderr, "karven: cannot write %s: %s\n", movie_name_.c_str(), error.c_str());
        // This must run before movie_ is reset, because save_movie_elsewhere reads the bytes the
        // movie still holds.
        const std::string shown =
            kept ? save_movie_elsewhere(now_ms, error) : "cannot save " + file_name_of(movie_name_) + ": " + error;
        movie_.reset();
        movie_ended_ = false;
        return shown;
    }
    movie_.reset();
    movie_ended_ = false;
    record_move(now_ms, view);
    recorder_.movie(now_ms, movie_name_, true);
    say("movie " + movie_name_);
    return "saved " + file_name_of(movie_name_);
}

std::string Capture::save_movie_elsewhere(uint64_t now_ms, const std::string& why) {
    std::error_code failed;
    const std::string path = (std::filesystem::temp_directory_path(failed) / file_name_of(movie_name_)).string();
    std::ifstream in(movie_file_.pending_path(), std::ios::binary);
    // The movie is in two parts: what reached the pending file comes first, and the held bytes
    // must follow it to keep the stream in order.
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<uint8_t>& held = movie_->held();
    bytes.insert(bytes.end(), held.begin(), held.end());
    std::string error = failed ? failed.message() : in.bad() ? std::string("cannot read it back") : std::string();
    if (!error.empty() || !write_whole_file(path, bytes, error)) {
        std::fprintf(stderr, "karven: the movie %s is lost: %s\n", movie_name_.c_str(), error.c_str());
        // The player sees why the original save failed; the reason the fallback failed goes to
        // standard error only.
        return "cannot save " + file_name_of(movie_name_) + ": " + why;
    }
    std::fprintf(stderr, "karven: the movie %s is saved as %s instead\n", movie_name_.c_str(), path.c_str());
    recorder_.movie(now_ms, path, true);
    say("movie " + path);
    return "saved " + path;
}

// Sets path only on success. An empty folder_ skips making folders, and a failure gives the full
// folder path on standard error but just its last part in message.
bool Capture::new_path(const char* ending, std::string& path, std::string& message) {
    std::string reason;
    if (!folder_.empty() && !make_folders(folder_, reason)) {
        std::fprintf(stderr, "karven: cannot make the folder %s for screenshots and movies: %s\n", folder_.c_str(),
                     reason.c_str());
        message = "cannot make the folder " + file_name_of(folder_) + ": " + reason;
        return false;
    }
    path = new_capture_name(folder_, ending);
    return true;
}

void Capture::say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    // Later lines are still written and checked after a failure, but the complaint is printed only
    // once.
    if (standard_output_written() || output_failed_) return;
    output_failed_ = true;
    std::fprintf(stderr, "karven: cannot write to standard output: %s\n", std::strerror(errno));
}

}  // namespace karven::sdl
