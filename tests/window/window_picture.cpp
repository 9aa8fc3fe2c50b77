// The pixels a window really shows, against the picture it should show.
//
//   window_picture grab WINDOW_ID FILE.ppm     the window's pixels, as the X server holds them
//   window_picture compare FILE.ppm PICTURE.png
//
// compare scales the picture as the window host promises to, on its own reckoning: the largest
// 4:3 rectangle centred in the window, black bars around it, and each window pixel (x, y) of the
// rectangle showing picture pixel (x * width / w, y * height / h). Every pixel must match; a
// difference is named by its count and its first pixel.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
    long width = 0;
    long height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(long x, long y) const { return &rgb[static_cast<size_t>((y * width + x) * 3)]; }
};

int fail(const std::string& message) {
    std::fprintf(stderr, "window_picture: %s\n", message.c_str());
    return 1;
}

// The lowest bit of a colour mask and its width, to read one channel of a pixel value.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

int grab(const char* id, const char* path) {
    char* end = nullptr;
    const unsigned long window = std::strtoul(id, &end, 0);
    if (end == id || *end != '\0' || window == 0) return fail(std::string("'") + id + "' is not a window id");
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return fail("cannot open the display");
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return fail("no window " + std::string(id));
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return fail("cannot read the pixels of window " + std::string(id));
    Picture picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    for (long y = 0; y < picture.height; ++y)
        for (long x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(x), static_cast<int>(y));
            picture.rgb.push_back(channel(pixel, image->red_mask));
            picture.rgb.push_back(channel(pixel, image->green_mask));
            picture.rgb.push_back(channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    XCloseDisplay(display);
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
    return out.flush() ? 0 : fail(std::string("cannot write ") + path);
}

bool read_ppm(const char* path, Picture& picture) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int depth = 0;
    if (!(in >> magic >> picture.width >> picture.height >> depth) || magic != "P6" || depth != 255) return false;
    in.get();
    picture.rgb.resize(static_cast<size_t>(picture.width * picture.height * 3));
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size())));
}

bool read_png(const char* path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

std::string colour(const uint8_t* c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c[0], c[1], c[2]);
    return text;
}

int compare(const char* window_path, const char* picture_path) {
    Picture window;
    Picture picture;
    if (!read_ppm(window_path, window)) return fail(std::string("cannot read ") + window_path);
    if (!read_png(picture_path, picture)) return fail(std::string("cannot read ") + picture_path);
    // The largest 4:3 rectangle centred in the window, as whole pixels: the window's whole width
    // or its whole height.
    const bool tall = window.width * 3 <= window.height * 4;
    const long w = tall ? window.width : window.height * 4 / 3;
    const long h = tall ? window.width * 3 / 4 : window.height;
    const long left = (window.width - w) / 2;
    const long top = (window.height - h) / 2;
    const uint8_t black[3] = {0, 0, 0};
    long differing = 0;
    std::string first;
    for (long y = 0; y < window.height; ++y)
        for (long x = 0; x < window.width; ++x) {
            const bool inside = x >= left && x < left + w && y >= top && y < top + h;
            const uint8_t* want =
                inside ? picture.at((x - left) * picture.width / w, (y - top) * picture.height / h) : black;
            const uint8_t* got = window.at(x, y);
            if (std::memcmp(want, got, 3) == 0) continue;
            if (differing++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + colour(got) + ", expected " +
                        colour(want);
        }
    if (differing == 0) return 0;
    std::ostringstream message;
    message << differing << " of the window's " << window.width << " x " << window.height
            << " pixels differ from the picture, the first at " << first;
    return fail(message.str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "grab") == 0) return grab(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0) return compare(argv[2], argv[3]);
    std::fputs("usage: window_picture grab WINDOW_ID FILE.ppm | window_picture compare FILE.ppm PICTURE.png\n", stderr);
    return 2;
}
