/*
 * Turns one picture into square opaque icons, and reads the arguments that say which sizes to make
 * and where to put them. icon_rgba takes its two colours from the picture, then hands either a
 * character drawing, made into pixels by drawing_rgb, or the picture itself to fitted, which does
 * the scaling. The argument half is separate: read_icon_arguments runs the option table, whose
 * --sizes entry calls read_icon_sizes with the limit already stored in the arguments.
 */
#include "tools/icons.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/kit/options.h"
#include "platform/kit/quoting.h"

namespace karven {
namespace {

// The mast drawn for small sizes: M the mast's colour, . the background. Each has the
// picture's parts, simplified: the mast, its branches in chevrons, the box at its foot.
constexpr std::array<std::string_view, 16> kMast16 = {
    "................", ".......MM.......", "...M...MM...M...", "....M..MM..M....",
    ".....M.MM.M.....", "...M..MMMM..M...", "....M..MM..M....", ".....M.MM.M.....",
    "......MMMM......", ".......MM.......", ".......MM.......", "................",
    "...MMMMMMMMMM...", "...MMMMMMMMMM...", "...MMMMMMMMMM...", "................",
};
// As in the other drawings, the number of rows equals the length of a row, because icon_rgba
// passes that one number to fitted as both width and height.
constexpr std::array<std::string_view, 24> kMast24 = {
    "........................", "...........MM...........", ".....M.....MM.....M.....", "......M....MM....M......",
    ".......M...MM...M.......", ".....M..M..MM..M..M.....", "......M..M.MM.M..M......", ".......M..MMMM..M.......",
    ".....M..M..MM..M..M.....", "......M..M.MM.M..M......", ".......M..MMMM..M.......", "........M..MM..M........",
    ".........M.MM.M.........", "..........MMMM..........", "...........MM...........", "...........MM...........",
    "........................", "....MMMMMMMMMMMMMMMM....", "....MMMMMMMMMMMMMMMM....", "....MMMMMMMMMMMMMMMM....",
    "....MMMMMMMMMMMMMMMM....", "........................", "........................", "........................",
};
constexpr std::array<std::string_view, 32> kMast32 = {
    "................................", "...............MM...............", "...............MM...............",
    ".......M.......MM.......M.......", "........M......MM......M........", ".........M.....MM.....M.........",
    "..........M....MM....M..........", ".......M...M...MM...M...M.......", "........M...M..MM..M...M........",
    ".........M...M.MM.M...M.........", "..........M...MMMM...M..........", ".......M...M...MM...M...M.......",
    "........M...M..MM..M...M........", ".........M...M.MM.M...M.........", "..........M...MMMM...M..........",
    "...........M...MM...M...........", "............M..MM..M............", ".............M.MM.M.............",
    "..............MMMM..............", "...............MM...............", "...............MM...............",
    "...............MM...............", "................................", "......MMMMMMMMMMMMMMMMMMMM......",
    "......MMMMMMMMMMMMMMMMMMMM......", "......MMMMMMMMMMMMMMMMMMMM......", "......MMMMMMMMMMMMMMMMMMMM......",
    "......MMMMMMMMMMMMMMMMMMMM......", "................................", "................................",
    "................................", "................................",
};

// The picture's pixels are 4/640 of the 4:3 screen wide and 3/350 of it high.
constexpr double kScreenPixelAspect = (3.0 / 350.0) / (4.0 / 640.0);

// How much of the source interval [s, s + 1) the interval [a, b) covers.
double overlap(double a, double b, int s) { return std::max(0.0, std::min(b, s + 1.0) - std::max(a, double(s))); }

// rgb (width x height pixels, each `aspect` times as high as wide) drawn as large as it fits in a
// size x size square, centred, on the background colour; each pixel the average of the area it
// covers.
std::vector<uint8_t> fitted(const std::vector<uint8_t>& rgb, int width, int height, double aspect, int size,
                            const uint8_t* background) {
    // The tighter direction sets the scale. A 100 x 100 picture with aspect 48/35 at size 64 has
    // the choice of 0.64 across and 0.467 down, and takes 0.467: it is then 46.7 icon pixels wide
    // and 64 high, so left is 8.67 and top 0.
    const double scale = std::min(size / double(width), size / (height * aspect));  // icon pixels a shown unit
    const double across = 1 / scale;                                                // source pixels an icon pixel
    // A source pixel is aspect units high, so fewer of them go into an icon pixel down than
    // across: 1.5625 against 2.14 in the example above.
    const double down = 1 / (scale * aspect);
    const double left = (size - width * scale) / 2;
    const double top = (size - height * aspect * scale) / 2;
    // The area of one icon pixel in source pixels. It is the divisor for pixels at the picture's
    // edge too, where only part of it is covered.
    const double whole = across * down;
    // The fill with 255 makes the icon opaque: the loops below write the three colours and leave
    // the alpha byte alone.
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
    for (int y = 0; y < size; ++y) {
        const double y0 = (y - top) * down;
        const double y1 = y0 + down;
        for (int x = 0; x < size; ++x) {
            const double x0 = (x - left) * across;
            const double x1 = x0 + across;
            double sum[3] = {0, 0, 0};
            double area = 0;
            // In the margin above the picture y0 is negative, so the start is held at row 0. Where
            // y1 is not above 0 either, the loop does not run, the area stays 0 and the pixel
            // becomes pure background.
            for (int sy = std::max(0, static_cast<int>(std::floor(y0))); sy < height && sy < y1; ++sy) {
                const double wy = overlap(y0, y1, sy);
                for (int sx = std::max(0, static_cast<int>(std::floor(x0))); sx < width && sx < x1; ++sx) {
                    const double w = wy * overlap(x0, x1, sx);
                    const uint8_t* c =
                        &rgb[(static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)) * 3];
                    for (int k = 0; k < 3; ++k) sum[k] += w * c[k];
                    area += w;
                }
            }
            uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            // What the picture leaves uncovered counts as background, which blends its edges. With
            // whole 4, area 1, sum 200 and background 40 the result is (200 + 40 * 3) / 4 = 80.
            for (int k = 0; k < 3; ++k)
                out[k] = static_cast<uint8_t>(std::lround((sum[k] + background[k] * (whole - area)) / whole));
        }
    }
    return rgba;
}

// Writes three bytes for each character, row after row: the mast's colour for M, the background
// for anything else. The lengths of the rows are not checked here, and fitted indexes the result
// as a full N x N picture.
template <size_t N>
std::vector<uint8_t> drawing_rgb(const std::array<std::string_view, N>& rows, const uint8_t* mast,
                                 const uint8_t* background) {
    std::vector<uint8_t> rgb;
    for (std::string_view row : rows)
        for (char c : row) rgb.insert(rgb.end(), c == 'M' ? mast : background, (c == 'M' ? mast : background) + 3);
    return rgb;
}

}  // namespace

std::vector<uint8_t> icon_rgba(const std::vector<uint8_t>& picture, int width, int height, int size) {
    if (width <= 0 || height <= 0 || size <= 0 || size > kLargestIcon ||
        picture.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        return {};
    }
    // The size test above guarantees at least one pixel, so both pointers are valid. They point
    // into picture, which must stay unchanged until fitted returns.
    const uint8_t* background = &picture[0];
    const uint8_t* mast = &picture[static_cast<size_t>(width / 2) * 3];
    // At exactly 16, 24 or 32 a drawing is copied pixel for pixel. Size 20 takes the 24 drawing,
    // with 1.2 of its pixels to an icon pixel. The aspect is 1 because the drawings are made of
    // square pixels.
    if (size <= 16) return fitted(drawing_rgb(kMast16, mast, background), 16, 16, 1, size, background);
    if (size <= 24) return fitted(drawing_rgb(kMast24, mast, background), 24, 24, 1, size, background);
    if (size <= 32) return fitted(drawing_rgb(kMast32, mast, background), 32, 32, 1, size, background);
    return fitted(picture, width, height, kScreenPixelAspect, size, background);
}

// The sizes keep their order and their duplicates. On failure the list still holds those read
// before the bad word, so a caller must not use it after false.
bool read_icon_sizes(const char* text, int largest, std::vector<int>& sizes, std::string& error) {
    sizes.clear();
    const char* at = text;
    for (;;) {
        while (*at == ' ') ++at;
        if (*at == '\0') break;
        char* end = nullptr;
        errno = 0;
        const long size = std::strtol(at, &end, 10);
        // strtol accepts a sign and stops quietly at the first character that is no digit. This
        // test therefore refuses "+16", and "24x", where end is left at the x.
        const bool whole = end != at && (*end == ' ' || *end == '\0') && *at != '+' && *at != '-';
        // errno has to be cleared before the call, since strtol sets it on overflow but does not
        // reset it on success.
        if (!whole || errno == ERANGE || size < 1 || size > largest) {
            const size_t length = std::strcspn(at, " ");
            error = "--sizes takes whole numbers from 1 to " + std::to_string(largest) + ", not " +
                    quoted(std::string_view(at, length));
            return false;
        }
        sizes.push_back(static_cast<int>(size));
        // end stands on a space or on the terminator here, so the next round moves on or finishes.
        at = end;
    }
    if (!sizes.empty()) return true;
    error = "--sizes names no size";
    return false;
}

// The caller sets arguments.largest before the call if the default limit does not suit, because
// the --sizes entry reads it while parsing.
bool read_icon_arguments(int argc, const char* const* argv, IconArguments& arguments, std::string& error) {
    static const std::vector<Option<IconArguments>> options = {
        {"--out", "PATH", nullptr,
         [](IconArguments& a, const char* const* v, std::string&) {
             a.out = v[0];
             return true;
         }},
        {"--sizes", "\"SIZE...\"", nullptr,
         [](IconArguments& a, const char* const* v, std::string& e) {
             return read_icon_sizes(v[0], a.largest, a.sizes, e);
         }},
    };
    if (!parse_options(argc, argv, options, arguments, error)) return false;
    // An empty --out value counts as missing, the same as no --out.
    if (!arguments.out.empty() && !arguments.sizes.empty()) return true;
    error = "--out PATH and --sizes are needed";
    return false;
}

}  // namespace karven
