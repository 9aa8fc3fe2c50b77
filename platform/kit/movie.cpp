#include "platform/kit/movie.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/kit/files.h"
#include "platform/kit/picture.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"

namespace karven {
namespace {

constexpr uint64_t kLongestDelay = 65535;  // hundredths: what one frame's delay field holds
// What a file that will not take its bytes (a full disk) may leave waiting in memory for the next
// try; past it the movie is given up, so that a long run on a full disk cannot fill the memory.
constexpr size_t kMostBytesHeld = size_t{64} << 20;

GifFileType* as_gif(void* gif) { return static_cast<GifFileType*>(gif); }

// giflib writes through this into the movie's bytes; a short count tells it the write failed.
int append_bytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Movie::GifBytes*>(gif->UserData);
    try {
        out->bytes.insert(out->bytes.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        out->out_of_memory = true;
        return 0;
    }
    return length;
}

struct ColourMap {
    explicit ColourMap(const std::array<uint8_t, 16>& palette) {
        GifColorType colours[16];
        for (size_t i = 0; i < 16; ++i) {
            const std::array<uint8_t, 3> rgb = colour_rgb(palette[i]);
            colours[i] = {rgb[0], rgb[1], rgb[2]};
        }
        map = GifMakeMapObject(16, colours);
        if (map == nullptr) throw std::bad_alloc();
    }
    ~ColourMap() { GifFreeMapObject(map); }
    ColourMap(const ColourMap&) = delete;
    ColourMap& operator=(const ColourMap&) = delete;
    ColorMapObject* map;
};

using Area = Movie::Area;

// The first and last columns where two rows of n pixels differ, or false when they do not.
// Eight pixels are compared at a time.
bool differing_columns(const uint8_t* a, const uint8_t* b, size_t n, size_t& first, size_t& last) {
    const auto word = [](const uint8_t* p) {
        uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    if (std::memcmp(a, b, n) == 0) return false;
    size_t i = 0;
    while (i + 8 <= n && word(a + i) == word(b + i)) i += 8;
    while (i < n && a[i] == b[i]) ++i;
    if (i == n) return false;
    first = i;
    size_t j = n;
    while (j >= i + 8 && word(a + j - 8) == word(b + j - 8)) j -= 8;
    while (a[j - 1] == b[j - 1]) --j;
    last = j - 1;
    return true;
}

// The same for rows of two palettes: differs[a << 4 | b] says whether attribute a of the one
// looks different from attribute b of the other.
bool differing_columns(const uint8_t* a, const uint8_t* b, size_t n, const std::array<bool, 256>& differs,
                       size_t& first, size_t& last) {
    const auto at = [&](size_t i) { return differs[static_cast<size_t>((a[i] & 0xF) << 4 | (b[i] & 0xF))]; };
    size_t i = 0;
    while (i < n && !at(i)) ++i;
    if (i == n) return false;
    first = i;
    size_t j = n - 1;
    while (!at(j)) --j;
    last = j;
    return true;
}

// The smallest area that holds every pixel that looks different in b than in a (both of one
// size). Pixels are compared by what they look like: through each one's palette.
Area changed_area(const MoviePicture& a, const MoviePicture& b) {
    const auto w = static_cast<size_t>(a.width);
    const bool one_palette = a.palette == b.palette;
    std::array<bool, 256> differs{};
    if (!one_palette) {
        for (size_t i = 0; i < 16; ++i)
            for (size_t j = 0; j < 16; ++j) differs[i << 4 | j] = colour_rgb(a.palette[i]) != colour_rgb(b.palette[j]);
    }
    Area r;
    size_t left = w, right = 0;
    bool any = false;
    for (int y = 0; y < a.height; ++y) {
        const uint8_t* ra = &a.attributes[static_cast<size_t>(y) * w];
        const uint8_t* rb = &b.attributes[static_cast<size_t>(y) * w];
        size_t first = 0, last = 0;
        const bool row_differs = one_palette ? differing_columns(ra, rb, w, first, last)
                                             : differing_columns(ra, rb, w, differs, first, last);
        if (!row_differs) continue;
        if (!any) r.top = y;
        any = true;
        r.bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (!any) return Area{};
    r.left = static_cast<int>(left);
    r.right = static_cast<int>(right);
    return r;
}

// picture at another size, nearest pixel: a mode of another size fills the movie's frame as it
// fills a monitor.
void fit(const MoviePicture& picture, int width, int height, MoviePicture& out) {
    out.width = width;
    out.height = height;
    out.palette = picture.palette;
    out.attributes.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    if (picture.width <= 0 || picture.height <= 0) return;
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>(static_cast<int64_t>(y) * picture.height / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<int64_t>(x) * picture.width / width);
            out.attributes[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                picture
                    .attributes[static_cast<size_t>(sy) * static_cast<size_t>(picture.width) + static_cast<size_t>(sx)];
        }
    }
}

}  // namespace

void compose_movie_picture(const Screen& screen, const MouseDriver& mouse, MoviePicture& picture) {
    picture.width = screen.width();
    picture.height = screen.height();
    picture.palette = screen.palette();
    compose_attributes(screen, mouse, picture.attributes);
}

Movie::Movie(int scale, MovieShape shape) : scale_(std::clamp(scale, 1, kMaxMovieScale)), shape_(shape) {}

Movie::~Movie() {
    if (gif_ != nullptr) EGifCloseFile(as_gif(gif_), nullptr);
}

std::string Movie::gif_error(int code) const {
    return out_.out_of_memory ? std::string("out of memory") : std::string(GifErrorString(code));
}

void Movie::flush() {
    if (file_ == nullptr || failed_ || out_.bytes.empty()) return;
    // Bytes the file did not take (a full disk) are held, and go with the next ones.
    if (!file_->write(out_.bytes.data(), out_.bytes.size(), write_error_)) {
        if (out_.bytes.size() > kMostBytesHeld) {
            fail(write_error_);
            std::vector<uint8_t>().swap(out_.bytes);
        }
        return;
    }
    write_error_.clear();
    out_.bytes.clear();
}

bool Movie::write_held(std::string& error) {
    flush();
    if (failed_ || !write_error_.empty()) {
        error = failed_ ? error_ : write_error_;
        return false;
    }
    return true;
}

void Movie::fail(const std::string& why) {
    if (!failed_) error_ = why;
    failed_ = true;
}

void Movie::show(const HostView& view, uint64_t now_ms) {
    if (failed_ || !seen_.stale(view)) return;
    seen_.shown(view);
    try {
        compose_movie_picture(view.screen, view.pointer, scratch_);
    } catch (const std::bad_alloc&) {
        fail("out of memory");
        return;
    }
    add_scratch(now_ms);
}

void Movie::show(const MoviePicture& picture, uint64_t now_ms) {
    if (failed_) return;
    try {
        scratch_ = picture;
    } catch (const std::bad_alloc&) {
        fail("out of memory");
        return;
    }
    add_scratch(now_ms);
}

void Movie::add_scratch(uint64_t now_ms) {
    try {
        if (started_ && (scratch_.width != width_ || scratch_.height != height_)) {
            MoviePicture fitted;
            fit(scratch_, width_, height_, fitted);
            std::swap(fitted, scratch_);
        }
        add(scratch_, now_ms / 10);
    } catch (const std::bad_alloc&) {
        fail("out of memory");
    }
}

bool Movie::finish(const HostView& view, uint64_t end_ms, std::vector<uint8_t>& gif, std::string& error) {
    show(view, end_ms);
    return finish(end_ms, gif, error);
}

bool Movie::finish(const MoviePicture& picture, uint64_t end_ms, std::vector<uint8_t>& gif, std::string& error) {
    show(picture, end_ms);
    return finish(end_ms, gif, error);
}

bool Movie::finish(uint64_t end_ms, std::vector<uint8_t>& gif, std::string& error) {
    if (!failed_) {
        try {
            write_pending();
            end_written(end_ms / 10);
        } catch (const std::bad_alloc&) {
            fail("out of memory");
        }
    }
    if (gif_ != nullptr) {
        int code = 0;
        if (EGifCloseFile(as_gif(gif_), &code) != GIF_OK) fail(gif_error(code));
        gif_ = nullptr;
    }
    flush();
    if (failed_) {
        error = error_;
        out_.bytes.clear();
        return false;
    }
    if (!write_error_.empty()) {
        error = write_error_;
        return false;
    }
    gif = std::move(out_.bytes);
    out_.bytes.clear();
    return true;
}

void Movie::begin(const MoviePicture& first) {
    started_ = true;
    width_ = first.width;
    height_ = first.height;
    global_palette_ = first.palette;
    out_width_ = width_ * scale_;
    out_height_ = shape_ == MovieShape::FourByThree ? out_width_ * 3 / 4 : height_ * scale_;
    if (width_ <= 0 || height_ <= 0 || out_width_ > 65535 || out_height_ > 65535 || out_height_ < 1) {
        fail("a picture of " + std::to_string(width_) + " x " + std::to_string(height_) + " pixels cannot be a frame");
        return;
    }
    int code = 0;
    GifFileType* gif = EGifOpen(&out_, append_bytes, &code);
    if (gif == nullptr) {
        fail(gif_error(code));
        return;
    }
    gif_ = gif;
    EGifSetGifVersion(gif, true);
    const ColourMap global(global_palette_);
    if (EGifPutScreenDesc(gif, out_width_, out_height_, 8, 0, global.map) != GIF_OK) fail(gif_error(gif->Error));
}

void Movie::add(MoviePicture& picture, uint64_t hundredths) {
    if (!started_) begin(picture);
    if (failed_) return;
    if (has_pending_) {
        if (changed_area(pending_.picture, picture).empty()) return;
        if (hundredths > pending_.start) {
            write_pending();
        } else if (has_written_ && changed_area(written_.picture, picture).empty()) {
            // Back to the last frame within one hundredth: it goes on as if nothing had come between.
            has_pending_ = false;
            return;
        }
        // Otherwise the pending picture stood for no time at all and is never written.
    } else if (has_written_ && changed_area(written_.picture, picture).empty()) {
        return;
    }
    std::swap(pending_.picture, picture);
    pending_.start = hundredths;
    has_pending_ = true;
}

void Movie::write_pending() {
    if (failed_ || !has_pending_) return;
    Area area{0, 0, width_ - 1, height_ - 1};
    if (has_written_) {
        end_written(pending_.start);
        area = changed_area(written_.picture, pending_.picture);
    }
    std::swap(written_, pending_);
    has_pending_ = false;
    has_written_ = true;
    written_.continued = false;
    written_.delay_at = encode_area(written_.picture, area, 0);
    ++frames_;
}

void Movie::end_written(uint64_t hundredths) {
    if (failed_ || !has_written_) return;
    uint64_t left = hundredths - written_.start;
    const uint64_t first = std::min(left, kLongestDelay);
    out_.bytes[written_.delay_at] = static_cast<uint8_t>(first & 0xFF);
    out_.bytes[written_.delay_at + 1] = static_cast<uint8_t>(first >> 8);
    left -= first;
    // Beyond what one delay holds, the picture stands on in frames of one unchanged pixel.
    while (left > 0 && !failed_) {
        const uint64_t part = std::min(left, kLongestDelay);
        encode_area(written_.picture, Area{0, 0, 0, 0}, static_cast<uint16_t>(part));
        ++frames_;
        left -= part;
    }
    flush();
}

// Returns where the frame's delay stands in the GIF.
size_t Movie::encode_area(const MoviePicture& picture, const Area& area, uint16_t delay) {
    if (failed_) return 0;
    GifFileType* gif = as_gif(gif_);
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    const size_t at = out_.bytes.size();
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) {
        fail(gif_error(gif->Error));
        return 0;
    }
    // The delay is filled in later, at at + 4: the extension must stand as giflib is known to write it.
    if (out_.bytes.size() != at + 8 || out_.bytes[at] != 0x21 || out_.bytes[at + 1] != 0xF9 ||
        out_.bytes[at + 2] != 4) {
        fail("the GIF encoder wrote an unexpected frame header");
        return 0;
    }
    // Across, every pixel is scale_ pixels; down, movie row y shows picture row y * height /
    // movie height, the rows of the area are those that show its rows (at least one).
    const int w = area.right - area.left + 1;
    const auto first_showing = [&](int row) {
        return static_cast<int>((static_cast<int64_t>(row) * out_height_ + height_ - 1) / height_);
    };
    const int top = std::min(first_showing(area.top), out_height_ - 1);
    const int bottom = std::max(top, std::min(first_showing(area.bottom + 1), out_height_) - 1);
    const bool own_colours = picture.palette != global_palette_;
    const ColourMap local(picture.palette);
    // giflib drops, without freeing it, the colour map of the frame before when a frame has none.
    if (!own_colours && gif->Image.ColorMap != nullptr) {
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }
    if (EGifPutImageDesc(gif, area.left * scale_, top, w * scale_, bottom - top + 1, false,
                         own_colours ? local.map : nullptr) != GIF_OK) {
        fail(gif_error(gif->Error));
        return 0;
    }
    // giflib masks the line in place: it gets a copy.
    std::vector<GifPixelType> line(static_cast<size_t>(w) * static_cast<size_t>(scale_));
    int line_row = -1;
    for (int y = top; y <= bottom; ++y) {
        const int source = static_cast<int>(static_cast<int64_t>(y) * height_ / out_height_);
        if (source != line_row) {
            line_row = source;
            const uint8_t* row = &picture.attributes[static_cast<size_t>(source) * static_cast<size_t>(picture.width) +
                                                     static_cast<size_t>(area.left)];
            if (scale_ == 1) {
                std::memcpy(line.data(), row, line.size());
            } else {
                for (size_t x = 0; x < line.size(); ++x) line[x] = row[x / static_cast<size_t>(scale_)];
            }
        }
        if (EGifPutLine(gif, line.data(), static_cast<int>(line.size())) != GIF_OK) {
            fail(gif_error(gif->Error));
            return 0;
        }
    }
    return at + 4;
}

}  // namespace karven
