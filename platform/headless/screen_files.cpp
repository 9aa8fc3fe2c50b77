#include "platform/headless/screen_files.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/mouse_driver.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace karven {
namespace {

bool ends_with(const std::string& s, const char* end) {
    const size_t n = std::strlen(end);
    return s.size() > n && s.compare(s.size() - n, n, end) == 0;
}

std::vector<uint8_t> pgm_bytes(const Screen& screen) {
    std::string header = "P5\n# palette";
    for (uint8_t value : screen.palette()) header += " " + std::to_string(value);
    header += "\n" + std::to_string(screen.width()) + " " + std::to_string(screen.height()) + "\n15\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    const size_t count = static_cast<size_t>(screen.width()) * static_cast<size_t>(screen.height());
    bytes.insert(bytes.end(), screen.pixels().begin(), screen.pixels().end());
    bytes.resize(header.size() + count);
    return bytes;
}

// libpng reports errors by longjmp: nothing with a destructor may live in the frames it jumps
// over, so the encoder works on plain pointers and the output grows through a callback that
// catches its own exceptions.
struct PngOutput {
    std::vector<uint8_t>* bytes;
    bool out_of_memory;
};

void png_append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
    try {
        out->bytes->insert(out->bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        out->out_of_memory = true;
    }
    if (out->out_of_memory) png_error(png, "out of memory");
}

void png_flush_nothing(png_structp) {}

// An 8-bit RGB PNG with no chunks but the image's own (no time, no text), so that the same
// picture always gives the same bytes.
bool encode_png(const uint8_t* rgb, int width, int height, png_bytep* rows, PngOutput* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, png_append, png_flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (int y = 0; y < height; ++y) {
        rows[y] = const_cast<png_bytep>(rgb + static_cast<size_t>(y) * static_cast<size_t>(width) * 3);
    }
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write the screen file '" + path + "': " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int write_errno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write the screen file '" + path + "': " + std::strerror(written ? errno : write_errno);
        return false;
    }
    return true;
}

}  // namespace

bool write_screen_file(const std::string& path, const Screen& screen, const MouseDriver& mouse,
                       std::string& error) {
    if (ends_with(path, ".pgm")) return write_file(path, pgm_bytes(screen), error);
    if (!ends_with(path, ".png")) {
        error = "the screen file '" + path + "' must end in .pgm or .png";
        return false;
    }
    const std::vector<uint8_t> rgb = compose_rgb(screen, mouse);
    std::vector<png_bytep> rows(static_cast<size_t>(screen.height()));
    std::vector<uint8_t> bytes;
    PngOutput out{&bytes, false};
    if (!encode_png(rgb.data(), screen.width(), screen.height(), rows.data(), &out)) {
        error = "cannot encode the screen file '" + path + "'" + (out.out_of_memory ? ": out of memory" : "");
        return false;
    }
    return write_file(path, bytes, error);
}

}  // namespace karven
