/*
 * Scales an rgb picture to the full width of a square rgba icon by averaging areas.
 * desktop_icon_rgba weighs source pixels with overlap, once down and once across, and leaves the
 * bands above and below transparent.
 */
#include "tools/desktop_icon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace karven {

namespace {

// How much of the source interval [s, s + 1) the target interval [a, b) covers.
double overlap(double a, double b, int s) { return std::max(0.0, std::min(b, s + 1.0) - std::max(a, double(s))); }

}  // namespace

std::vector<uint8_t> desktop_icon_rgba(const std::vector<uint8_t>& rgb, int width, int height, int size) {
    if (width <= 0 || height <= 0 || size <= 0 || size > 4096 ||
        rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        return {};
    }
    // A 160 x 100 picture at size 16 gives 10 rows, with top at 3. The clamp keeps one row of a
    // very flat picture and squeezes one taller than wide into the square, so that no row falls
    // outside the buffer.
    const int scaled_height = std::clamp(static_cast<int>(std::lround(double(size) * height / width)), 1, size);
    const int top = (size - scaled_height) / 2;
    const double step_x = double(width) / size;  // source pixels per icon pixel
    const double step_y = double(height) / scaled_height;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    for (int y = 0; y < scaled_height; ++y) {
        const double y0 = y * step_y;
        const double y1 = y0 + step_y;
        for (int x = 0; x < size; ++x) {
            const double x0 = x * step_x;
            const double x1 = x0 + step_x;
            double sum[3] = {0, 0, 0};
            double area = 0;
            // y0 is not negative, so the cast rounds down. The test against height keeps a y1
            // rounded slightly too high from reaching past the last row.
            for (int sy = static_cast<int>(y0); sy < height && sy < y1; ++sy) {
                const double wy = overlap(y0, y1, sy);
                for (int sx = static_cast<int>(x0); sx < width && sx < x1; ++sx) {
                    const double w = wy * overlap(x0, x1, sx);
                    const uint8_t* c = &rgb[(static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)) * 3];
                    for (int k = 0; k < 3; ++k) sum[k] += w * c[k];
                    area += w;
                }
            }
            uint8_t* out = &rgba[(static_cast<size_t>(top + y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(std::lround(area > 0 ? sum[k] / area : 0));
            out[3] = 255;
        }
    }
    return rgba;
}

}  // namespace karven
