// A run as a moving picture: an animated GIF of what a person sees (the screen through the
// palette, with the mouse pointer), a frame for every change, each shown for the virtual time
// its picture stood, in hundredths of a second. A host shows the movie every picture it would
// present, with the virtual time of the device read; the movie skips those that look the same.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit/shown_picture.h"

namespace karven {

inline constexpr int kMaxMovieScale = 4;

// The shape of the movie's frames: the mode's own pixels, or stretched down to the 4:3 of the
// monitor the game was made for (640 x 350 becomes 640 x 480), as a player saw it.
enum class MovieShape : uint8_t { Native, FourByThree };

// One picture as the movie holds it: the attributes with the pointer drawn in, and the palette
// that shows them.
struct MoviePicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> attributes;  // width * height, row by row from the top, 0-15
    std::array<uint8_t, 16> palette{};
};

class FileReplacement;

// The movie is built as the run goes: in memory, to be had whole at the end, or streamed to a
// file, each frame written once its delay is known, so that its memory does not grow with its
// length.
class Movie {
public:
    // A rectangle of pixels, both corners inclusive; empty when right < left.
    struct Area {
        int left = 0, top = 0, right = -1, bottom = -1;
        bool empty() const { return right < left; }
    };

    // scale: every pixel becomes scale x scale pixels of the movie (1 to kMaxMovieScale), or
    // scale pixels across and as many rows down as the 4:3 shape needs.
    explicit Movie(int scale = 1, MovieShape shape = MovieShape::Native);
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    // Before the first picture: the GIF goes to file as it is made, and finish leaves gif empty;
    // the caller commits the file once finish succeeds. file must outlive the movie's finish.
    void stream_to(FileReplacement& file) { file_ = &file; }

    // At a device read at virtual time now_ms (ms since some midnight, never going back): the
    // picture as it stands now. Cheap when neither the screen nor the pointer has changed.
    void show(const HostView& view, uint64_t now_ms);
    // The same for a picture already composed.
    void show(const MoviePicture& picture, uint64_t now_ms);

    // At the end of the run at end_ms: the last picture, then the whole GIF in gif. False with
    // the reason in error ("out of memory", or the system's reason a write to the file failed)
    // when the movie could not be made (it then holds nothing), or when the file would not take
    // its last bytes: the movie then holds them, for write_held.
    bool finish(const HostView& view, uint64_t end_ms, std::vector<uint8_t>& gif, std::string& error);
    bool finish(const MoviePicture& picture, uint64_t end_ms, std::vector<uint8_t>& gif, std::string& error);

    // After a finish whose file would not take the last bytes: tries them again. True once the
    // file holds the whole movie.
    bool write_held(std::string& error);

    size_t frames() const { return frames_; }
    bool failed() const { return failed_; }  // nothing of it can be had any more
    // The bytes of the GIF in memory: those not yet in the file when streamed, else all so far.
    size_t bytes_held() const { return out_.bytes.size(); }
    const std::vector<uint8_t>& held() const { return out_.bytes; }

private:
    struct Frame {
        MoviePicture picture;
        uint64_t start = 0;      // in hundredths
        size_t delay_at = 0;     // where its delay stands in the GIF, filled in when it ends
        bool continued = false;  // it stood longer than one delay holds: more frames follow it
    };

    bool finish(uint64_t end_ms, std::vector<uint8_t>& gif, std::string& error);
    void begin(const MoviePicture& first);
    // scratch_ as the picture at now_ms; the movie takes its storage.
    void add_scratch(uint64_t now_ms);
    void add(MoviePicture& picture, uint64_t hundredths);
    // Codes the pending frame: the area where it differs from the frame before.
    void write_pending();
    // The last frame written ends at hundredths: its delay is filled in.
    void end_written(uint64_t hundredths);
    size_t encode_area(const MoviePicture& picture, const Area& area, uint16_t delay);
    void fail(const std::string& why);
    // What went wrong when giflib returned the error code: it knows no failure of memory.
    std::string gif_error(int code) const;
    // Every byte made so far is final (no delay is left to fill in): it goes to the file.
    void flush();

public:
    // What giflib writes into: the bytes not yet in the file.
    struct GifBytes {
        std::vector<uint8_t> bytes;
        bool out_of_memory = false;
    };

private:
    int scale_;
    MovieShape shape_;
    int out_width_ = 0;  // the movie's size
    int out_height_ = 0;
    void* gif_ = nullptr;  // the encoder's state, a GifFileType
    GifBytes out_;
    FileReplacement* file_ = nullptr;
    bool started_ = false;
    bool failed_ = false;
    std::string error_;
    std::string write_error_;  // why the file did not take the bytes held, "" when it did
    std::array<uint8_t, 16> global_palette_{};
    int width_ = 0;
    int height_ = 0;
    // A frame is written once the next picture comes in a later hundredth: a picture that stood
    // for no time at all is never written.
    Frame written_;  // the last frame written
    Frame pending_;  // the picture now, not yet written
    bool has_written_ = false;
    bool has_pending_ = false;
    size_t frames_ = 0;

    // What was last looked at, so that an unchanged screen costs nothing.
    ShownPicture seen_;
    MoviePicture scratch_;
};

// The picture a movie shows of the screen and the pointer: as the PNG screen file has it.
void compose_movie_picture(const Screen& screen, const MouseDriver& mouse, MoviePicture& picture);

}  // namespace karven
