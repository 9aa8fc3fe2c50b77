#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/errors.h"

namespace karven {

namespace {

// Products of two coordinate differences need more than 64 bits: a line may run from one end of
// the int range to the other.
__extension__ typedef __int128 Wide;

constexpr Pen kCentredPen{};

[[noreturn]] void fail(const char* operation, const std::string& what) {
    throw ScreenError(std::string(operation) + ": " + what);
}

// A drawing colour: negative is a programming error, above 15 acts as 15.
uint8_t drawing_colour(const char* operation, const char* name, int colour) {
    if (colour < 0) fail(operation, std::string(name) + " " + std::to_string(colour) + " is negative");
    return static_cast<uint8_t>(std::min(colour, kMaxAttribute));
}

void check_range(const char* operation, const char* name, int value, int low, int high) {
    if (value < low || value > high) {
        fail(operation, std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
                            std::to_string(high));
    }
}

// The 640 x 350 aspect correction of a circle's vertical offsets: v' = floor((187 v + 128) / 256).
int64_t squeezed(int64_t v) { return (187 * v + 128) >> 8; }

// The first and one-past-last of lo..hi (inclusive, in any order) that fall inside 0..size-1.
std::pair<int, int> clipped_span(int64_t lo, int64_t hi, int size) {
    if (hi < lo) std::swap(lo, hi);
    return {static_cast<int>(std::clamp<int64_t>(lo, 0, size)), static_cast<int>(std::clamp<int64_t>(hi + 1, 0, size))};
}

}  // namespace

Screen::Screen() : pixels_(static_cast<std::size_t>(width_) * height_, 0) {}

void Screen::set_mode(VideoMode mode) {
    switch (mode) {
        case VideoMode::Graphics640x350:
        case VideoMode::Text80x25:
            width_ = 640;
            height_ = 350;
            break;
        case VideoMode::Graphics320x200:
            width_ = 320;
            height_ = 200;
            break;
        default: fail("set_mode", "mode " + std::to_string(static_cast<int>(mode)) + " is not a known video mode");
    }
    mode_ = mode;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    palette_ = kDefaultPalette;
    default_colour_ = kMaxAttribute;
    current_colour_ = kMaxAttribute;
    pen_ = kCentredPen;
    turtle_ = TurtleState{};
    ++version_;
}

void Screen::set_colors(int fg, int bg) {
    check_range("set_colors", "foreground", fg, 0, kMaxAttribute);
    check_range("set_colors", "background", bg, 0, 63);
    default_colour_ = fg;
    palette_[0] = static_cast<uint8_t>(bg);
    ++version_;
}

void Screen::set_palette(int attr, int value) {
    check_range("set_palette", "attribute", attr, 0, kMaxAttribute);
    check_range("set_palette", "value", value, 0, 63);
    palette_[static_cast<std::size_t>(attr)] = static_cast<uint8_t>(value);
    ++version_;
}

void Screen::clear() {
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    turtle_ = TurtleState{};
    pen_ = kCentredPen;
    current_colour_ = default_colour_;
    ++version_;
}

void Screen::take_point(Point p) { pen_ = Pen{p.x, p.y, 128, 128}; }

void Screen::draw_line(Point a, Point b, int colour, uint16_t style) {
    const uint8_t c = drawing_colour("draw_line", "colour", colour);
    current_colour_ = c;
    take_point(b);
    ++version_;

    // The line always runs towards growing x; pixel i of it uses style bit 15 - i mod 16.
    Point start = a;
    Point end = b;
    if (end.x < start.x) std::swap(start, end);
    const int64_t x0 = start.x;
    const int64_t y0 = start.y;
    const int64_t dx = int64_t{end.x} - x0;
    const int64_t dy = std::abs(int64_t{end.y} - y0);
    const int64_t s = end.y < start.y ? -1 : 1;
    const bool x_major = dx > dy;
    const int64_t major = x_major ? dx : dy;
    const int64_t minor = x_major ? dy : dx;

    // Only the pixels whose major coordinate is on the screen can be visible: at most one screen
    // width or height of them, wherever the ends lie.
    int64_t first = 0;
    int64_t last = major;
    if (x_major) {
        first = std::max<int64_t>(first, -x0);
        last = std::min<int64_t>(last, width_ - 1 - x0);
    } else if (s > 0) {
        first = std::max<int64_t>(first, -y0);
        last = std::min<int64_t>(last, height_ - 1 - y0);
    } else {
        first = std::max<int64_t>(first, y0 - (height_ - 1));
        last = std::min<int64_t>(last, y0);
    }
    if (first > last) return;

    // Before pixel i the error term has taken k minor steps, k = floor((4 minor i + 3 major) /
    // (4 major)), and stands at the remainder of that division plus 4 (minor - major).
    int64_t k = 0;
    int64_t e = 4 * minor - major;
    if (major > 0) {
        const Wide n = Wide{4 * minor} * first + 3 * major;
        k = static_cast<int64_t>(n / (4 * major));
        e = static_cast<int64_t>(n % (4 * major)) + 4 * (minor - major);
    }
    int64_t x = x_major ? x0 + first : x0 + k;
    int64_t y = x_major ? y0 + s * k : y0 + s * first;
    for (int64_t i = first; i <= last; ++i) {
        if ((style >> (15 - (i & 15))) & 1) {
            if (x >= 0 && y >= 0 && x < width_ && y < height_) {
                pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)] = c;
            }
        }
        const bool step = e >= 0;
        e += step ? 4 * (minor - major) : 4 * minor;
        if (x_major) {
            if (step) y += s;
            ++x;
        } else {
            if (step) ++x;
            y += s;
        }
    }
}

void Screen::fill_box(Point a, Point b, int colour) {
    const uint8_t c = drawing_colour("fill_box", "colour", colour);
    current_colour_ = c;
    take_point(b);
    ++version_;
    const auto [left, right] = clipped_span(a.x, b.x, width_);
    const auto [top, bottom] = clipped_span(a.y, b.y, height_);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) {
        std::memset(&pixels_[static_cast<std::size_t>(y) * width_ + left], c, static_cast<std::size_t>(right - left));
    }
}

void Screen::draw_circle(Point centre, int radius, int colour) {
    const uint8_t c = drawing_colour("draw_circle", "colour", colour);
    if (radius < 0) fail("draw_circle", "radius " + std::to_string(radius) + " is negative");
    current_colour_ = c;
    take_point(centre);
    ++version_;
    const int64_t cx = centre.x;
    const int64_t cy = centre.y;
    const int64_t r = radius;
    if (cx + r < 0 || cx - r >= width_ || cy + squeezed(r) < 0 || cy - squeezed(r) >= height_) return;

    // The midpoint rule keeps d = (x+1)^2 + y^2 - y - r^2, so before its last step y is the
    // largest with y(y-1) < r^2 - x^2. That lets the walk start anywhere along the arc and visit
    // only the steps that can put a pixel on the screen, whatever the radius.
    const int64_t rr = r * r;
    auto arc_y = [rr](int64_t x) -> int64_t {
        const int64_t room = rr - x * x;
        if (room <= 0) return -1;
        auto y = static_cast<int64_t>((1.0 + std::sqrt(1.0 + 4.0 * static_cast<double>(room))) / 2.0);
        while (y > 0 && y * (y - 1) >= room) --y;
        while ((y + 1) * y < room) ++y;
        return y;
    };
    // The walk stops at the first x with x >= y: one step after the last x below its arc_y.
    int64_t below = -1;
    int64_t not_below = r;
    while (not_below - below > 1) {
        const int64_t mid = below + (not_below - below) / 2;
        (mid < arc_y(mid) ? below : not_below) = mid;
    }
    const int64_t x_end = below + 1;
    const int64_t y_end =
        below < 0 ? r : arc_y(below) - ((below + 1) * (below + 1) + arc_y(below) * (arc_y(below) - 1) >= rr);

    // Steps whose pixels can land on the screen: cx +- x across it, or cy +- x' down it.
    const int64_t w = width_;
    const int64_t h = height_;
    auto squeezed_within = [](int64_t low, int64_t high) -> std::pair<int64_t, int64_t> {
        if (high < 0) return {1, 0};
        return {std::max<int64_t>(low, 0) * 256 / 187 - 2, (high + 1) * 256 / 187 + 2};
    };
    std::array<std::pair<int64_t, int64_t>, 4> spans = {std::pair<int64_t, int64_t>{-cx, w - 1 - cx},
                                                        {cx - w + 1, cx},
                                                        squeezed_within(-cy, h - 1 - cy),
                                                        squeezed_within(cy - h + 1, cy)};
    for (auto& [low, high] : spans) {
        low = std::max<int64_t>(low, 0);
        high = std::min(high, x_end);
    }
    std::sort(spans.begin(), spans.end());

    auto put = [&](int64_t x, int64_t y) {
        if (x >= 0 && y >= 0 && x < w && y < h) pixels_[static_cast<std::size_t>(y * w + x)] = c;
    };
    int64_t next = 0;  // the first step not yet walked
    for (const auto& [low, high] : spans) {
        int64_t x = std::max(low, next);
        if (x > high) continue;
        int64_t y = x == x_end ? y_end : arc_y(x);
        int64_t d = (x + 1) * (x + 1) + (y * y - y - rr);
        for (;; ++x) {
            const int64_t xs = squeezed(x);
            const int64_t ys = squeezed(y);
            put(cx + x, cy + ys);
            put(cx - x, cy + ys);
            put(cx + x, cy - ys);
            put(cx - x, cy - ys);
            put(cx + y, cy + xs);
            put(cx - y, cy + xs);
            put(cx + y, cy - xs);
            put(cx - y, cy - xs);
            if (x >= y || x == high) break;
            if (d < 0) {
                d += 2 * x + 3;
            } else {
                d += 2 * (x - y) + 5;
                --y;
            }
        }
        next = high + 1;
    }
}

void Screen::set_pixel(Point p, int colour) {
    take_point(p);
    if (colour < 0) return;
    const auto c = static_cast<uint8_t>(std::min(colour, kMaxAttribute));
    current_colour_ = c;
    if (!on_screen(p)) return;
    pixels_[static_cast<std::size_t>(p.y) * width_ + p.x] = c;
    ++version_;
}

int Screen::get_pixel(Point p) const {
    if (!on_screen(p)) return -1;
    return pixels_[static_cast<std::size_t>(p.y) * width_ + p.x];
}

namespace {

// Which pixels a fill may still take: not of the border attribute, and not yet filled (marked
// by kFilled). Eight at a time by the bits of one word.
struct OpenPixels {
    static constexpr uint8_t kFilled = 0x80;
    static constexpr uint64_t kOnes = 0x0101010101010101ULL;
    static constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    static constexpr uint64_t kHigh = 0x8080808080808080ULL;

    explicit OpenPixels(uint8_t edge) : edge(edge), edges(kOnes * edge) {}
    bool operator()(uint8_t pixel) const { return pixel != edge && pixel < kFilled; }
    // The high bit of each byte of v that is 0.
    static uint64_t zero_bytes(uint64_t v) { return ~(((v & kLow7) + kLow7) | v | kLow7); }
    // The high bit of each of the eight pixels that is closed.
    uint64_t closed(const uint8_t* at) const {
        uint64_t v;
        std::memcpy(&v, at, sizeof v);
        return (v | zero_bytes(v ^ edges)) & kHigh;
    }
    bool all(const uint8_t* at) const { return closed(at) == 0; }
    bool none(const uint8_t* at) const { return closed(at) == kHigh; }

    uint8_t edge;
    uint64_t edges;
};

}  // namespace

void Screen::paint(Point p, int fill, int border) {
    const uint8_t f = drawing_colour("paint", "fill colour", fill);
    const uint8_t edge = drawing_colour("paint", "border colour", border);
    current_colour_ = f;
    take_point(p);
    if (!on_screen(p) || get_pixel(p) == edge) return;
    const std::size_t at =
        static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(p.x);
    if (version_ == last_fill_.version && f == last_fill_.fill && edge == last_fill_.border &&
        at < last_fill_.taken.size() && last_fill_.taken[at] != 0)
        return;
    ++version_;

    // Scanline fill with an explicit stack of seeds. A pixel is open while it is not of the border
    // attribute and not yet filled. A filled pixel is marked in its own byte, above the 16
    // attributes, so that a fill of another attribute does not come back to it; the marks go
    // when the fill is done. Rows are looked at eight pixels at a time where all eight are alike.
    const std::size_t w = static_cast<std::size_t>(width_);
    uint8_t* const pixels = pixels_.data();
    const OpenPixels open{edge};
    int top = p.y;
    int bottom = p.y;
    std::vector<Point> seeds{p};
    while (!seeds.empty()) {
        const Point seed = seeds.back();
        seeds.pop_back();
        uint8_t* const row = &pixels[static_cast<std::size_t>(seed.y) * w];
        if (!open(row[seed.x])) continue;
        top = std::min(top, seed.y);
        bottom = std::max(bottom, seed.y);
        std::size_t left = static_cast<std::size_t>(seed.x);
        std::size_t right = left;
        while (left >= 8 && open.all(row + left - 8)) left -= 8;
        while (left > 0 && open(row[left - 1])) --left;
        while (right + 8 < w && open.all(row + right + 1)) right += 8;
        while (right + 1 < w && open(row[right + 1])) ++right;
        std::memset(row + left, f | OpenPixels::kFilled, right - left + 1);
        ++fill_runs_;
        for (const int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < 0 || ny >= height_) continue;
            const uint8_t* next = &pixels[static_cast<std::size_t>(ny) * w];
            bool in_run = false;
            std::size_t x = left;
            while (x <= right) {
                if (x + 8 <= right + 1 && (in_run ? open.all(next + x) : open.none(next + x))) {
                    x += 8;
                    continue;
                }
                const bool o = open(next[x]);
                if (o && !in_run) seeds.push_back(Point{static_cast<int>(x), ny});
                in_run = o;
                ++x;
            }
        }
    }
    // The marks come off, and are kept as the pixels this fill took.
    last_fill_.taken.assign(pixels_.size(), 0);
    uint8_t* const taken = last_fill_.taken.data();
    const std::size_t end = static_cast<std::size_t>(bottom + 1) * w;
    std::size_t i = static_cast<std::size_t>(top) * w;
    for (; i + 8 <= end; i += 8) {
        uint64_t v;
        std::memcpy(&v, pixels + i, sizeof v);
        const uint64_t marks = (v & OpenPixels::kHigh) >> 7;
        std::memcpy(taken + i, &marks, sizeof marks);
        v &= OpenPixels::kLow7;
        std::memcpy(pixels + i, &v, sizeof v);
    }
    for (; i < end; ++i) {
        taken[i] = pixels[i] >> 7;
        pixels[i] &= 0x7F;
    }
    last_fill_ = {version_, f, edge, std::move(last_fill_.taken)};
}

Block Screen::capture_block(Point a, Point b) {
    take_point(b);
    const int64_t x0 = std::min(a.x, b.x);
    const int64_t y0 = std::min(a.y, b.y);
    const int64_t w = int64_t{std::max(a.x, b.x)} - x0 + 1;
    const int64_t h = int64_t{std::max(a.y, b.y)} - y0 + 1;
    constexpr int64_t kMaxPixels = int64_t{1} << 24;
    if (w > kMaxPixels || h > kMaxPixels || w * h > kMaxPixels) {
        fail("capture_block", "a " + std::to_string(w) + " x " + std::to_string(h) + " rectangle holds more than " +
                                  std::to_string(kMaxPixels) + " pixels");
    }
    Block block{static_cast<int>(w), static_cast<int>(h), std::vector<uint8_t>(static_cast<std::size_t>(w * h), 0)};
    // Pixels off the screen are captured as the background, attribute 0.
    const auto [left, right] = clipped_span(x0, x0 + w - 1, width_);
    const auto [top, bottom] = clipped_span(y0, y0 + h - 1, height_);
    for (int y = top; y < bottom && left < right; ++y) {
        std::memcpy(&block.pixels[static_cast<std::size_t>((y - y0) * w + (left - x0))],
                    &pixels_[static_cast<std::size_t>(y) * width_ + left], static_cast<std::size_t>(right - left));
    }
    return block;
}

void Screen::put_block(Point p, const Block& block, PutMode mode) {
    if (block.width < 0 || block.height < 0 ||
        block.pixels.size() != static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height)) {
        fail("put_block", "a " + std::to_string(block.width) + " x " + std::to_string(block.height) + " block holds " +
                              std::to_string(block.pixels.size()) + " pixels");
    }
    if (mode != PutMode::Copy && mode != PutMode::Xor) {
        fail("put_block", "mode " + std::to_string(static_cast<int>(mode)) + " is neither Copy nor Xor");
    }
    take_point(p);
    if (block.width == 0 || block.height == 0) return;
    const auto [left, right] = clipped_span(p.x, int64_t{p.x} + block.width - 1, width_);
    const auto [top, bottom] = clipped_span(p.y, int64_t{p.y} + block.height - 1, height_);
    if (left >= right || top >= bottom) return;
    ++version_;
    const auto n = static_cast<std::size_t>(right - left);
    for (int y = top; y < bottom; ++y) {
        const uint8_t* from = &block.pixels[static_cast<std::size_t>(y - p.y) * block.width + (left - p.x)];
        uint8_t* to = &pixels_[static_cast<std::size_t>(y) * width_ + left];
        if (mode == PutMode::Copy) {
            for (std::size_t i = 0; i < n; ++i) to[i] = std::min<uint8_t>(from[i], kMaxAttribute);
        } else {
            for (std::size_t i = 0; i < n; ++i) to[i] ^= std::min<uint8_t>(from[i], kMaxAttribute);
        }
    }
}

std::array<uint8_t, 3> colour_rgb(uint8_t value) {
    auto level = [value](int strong, int weak) {
        return static_cast<uint8_t>(170 * ((value >> strong) & 1) + 85 * ((value >> weak) & 1));
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

}  // namespace karven
