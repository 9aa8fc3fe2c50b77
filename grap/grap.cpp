#include "grap/grap.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "grap/font_file.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/turtle.h"

namespace karven {
namespace {

// The decimal text of a number as the command strings carry it: whole numbers as decimal_text
// gives them, anything else (never produced by the game) with its decimals, which the turtle
// language then refuses.
std::string number_text(float value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e9f) return decimal_text(static_cast<long>(value));
    char buf[32];
    std::snprintf(buf, sizeof buf, value < 0 ? "%.7g" : " %.7g", static_cast<double>(value));
    return buf;
}

Point rounded(float x, float y) { return {round_half_even(x), round_half_even(y)}; }

// A corner of the background box, held as singles.
struct Corner {
    Corner() = default;
    Corner(double cx, double cy) : x(static_cast<float>(cx)), y(static_cast<float>(cy)) {}
    float x = 0;
    float y = 0;
};

}  // namespace

void draw_text(Screen& screen, const std::string& font_file_name, const std::string& text_in, const float& x_in,
               const float& y_in, const int16_t& colour_in, const int16_t& background_in, const float& scale_in,
               const float& angle_in, int16_t& status) {
    // Copies first: status may be the very variable the caller passed for another argument.
    const std::string font_name = font_file_name;
    const std::string text = text_in;
    const float x = x_in;
    const float y = y_in;
    const int16_t colour = colour_in;
    const int16_t background = background_in;
    const float scale = scale_in;
    const float angle = angle_in;

    status = 0;
    const size_t n = text.size();
    if (n < 1) {
        status = -1;
        return;
    }
    if (font_name.size() > 79) {
        status = 7;
        return;
    }
    if (colour < 0 || colour > 15 || background > 15) {
        status = 5;
        return;
    }
    // Every working value is held as a single; the expressions that give them are worked out in
    // double and rounded once, when they are stored.
    const float g = static_cast<float>(std::floor(angle < 0 ? static_cast<double>(angle) + 360.0 : angle));
    int W = kCellWidth;
    int H = kCellHeight;
    // Written so that a NaN or infinite scale or angle is refused too.
    if (!(g <= 360) || !std::isfinite(g) || !(scale > 0) || !std::isfinite(scale)) {
        status = 6;
        return;
    }
    constexpr double kPi = 3.1415926;
    const double root2 = std::sqrt(2.0);
    const float s = static_cast<float>(root2 * std::sin(static_cast<double>(g) * kPi / 180.0));
    const float c = static_cast<float>(root2 * std::cos(static_cast<double>(g) * kPi / 180.0));

    FontFile font;
    if (!font_name.empty()) {
        if (const int16_t failure = font.open(font_name)) {
            status = failure;
            return;
        }
        W = font.cell_width();
        H = font.cell_height();
    }

    // The start edge of the background box: behind the first character, sheared by the angle.
    const double S = scale;
    const double w = W;
    const double h = H;
    const double X = x;
    const double Y = y;
    Corner p1, p2;
    if (g <= 45 || g >= 315) {
        p1 = {X - (w / 2 + h * s / 2) * S, Y - (h / 2 - w * s / 2) * S};
        p2 = {X - (w / 2 - h * s / 2) * S, Y + (h / 2 + w * s / 2) * S};
    } else if (g <= 135) {
        p1 = {X - (h / 2 + w * c / 2) * S, Y + (w / 2 - h * c / 2) * S};
        p2 = {X + (h / 2 - w * c / 2) * S, Y + (w / 2 + h * c / 2) * S};
    } else if (g <= 225) {
        p1 = {X + (w / 2 - h * s / 2) * S, Y + (h / 2 + w * s / 2) * S};
        p2 = {X + (w / 2 + h * s / 2) * S, Y - (h / 2 - w * s / 2) * S};
    } else {
        p1 = {X + (h / 2 - w * c / 2) * S, Y - (w / 2 + h * c / 2) * S};
        p2 = {X - (h / 2 + w * c / 2) * S, Y - (w / 2 - h * c / 2) * S};
    }

    const float dx = static_cast<float>(w / root2 * S * c);
    const float dy = static_cast<float>(w / root2 * S * s);
    const float nf = static_cast<float>(n);
    const Corner p3(static_cast<double>(dx) * nf + p1.x + dx / 2.0, p1.y - static_cast<double>(dy) * nf - dy / 2.0);
    const Corner p4(static_cast<double>(dx) * nf + p2.x + dx / 2.0, p2.y - static_cast<double>(dy) * nf - dy / 2.0);

    if (background >= 0) {
        const Point a = rounded(p1.x, p1.y);
        const Point b = rounded(p2.x, p2.y);
        const Point c3 = rounded(p3.x, p3.y);
        const Point d = rounded(p4.x, p4.y);
        const Point inside = rounded(x, y);
        // The first pass fills with a colour that is neither the text's nor the box's, so that
        // the later fills reach every pixel whatever was there before.
        for (const int pass : {colour ^ background, int{colour}, int{background}}) {
            screen.draw_line(a, b, pass);
            screen.draw_line(a, c3, pass);
            screen.draw_line(b, d, pass);
            screen.draw_line(c3, d, pass);
            screen.paint(inside, pass, pass);
        }
    }

    // Every character runs the same command string; only the glyph string it refers to changes.
    std::string glyph;
    glyph.reserve(80);
    CommandStrings strings;
    const uint16_t handle = strings.add(&glyph);
    const std::string commands = "C" + decimal_text(colour) + "S" + number_text(scale * 4) + "TA" + number_text(g) +
                                 "X" + string_reference(handle);

    float px = x;
    float py = y;
    for (size_t i = 0; i < n; ++i) {
        const auto code = static_cast<uint8_t>(text[i]);
        if (font_name.empty()) {
            unpack_glyph(select_glyph(code), glyph);
        } else {
            bool valid = font.read_glyph(code, glyph);
            if (valid) {
                try {
                    check_commands(glyph);
                } catch (const TurtleError&) {
                    valid = false;
                }
            }
            if (!valid) {
                status = 4;
                return;
            }
        }
        const Point pen = rounded(px, py);
        screen.set_pixel(pen, screen.get_pixel(pen));
        if (!glyph.empty()) draw_commands(screen, commands, &strings);
        px = px + dx;
        py = py - dy;
    }
    status = -1;
}

}  // namespace karven
