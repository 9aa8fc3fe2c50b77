/*
 * Paints the two field pictures in a screen's top left corner, and turns one of them into RGB
 * bytes by drawing it on a private screen and reading the pixels back through the palette.
 */
#include "game/pictures.h"

#include <array>
#include <cstddef>

#include "platform/turtle.h"

namespace karven {

void draw_receiver_picture(Screen& screen) {
    screen.fill_box({0, 0}, kPictureFar, 10);
    screen.draw_circle({15, 13}, 7, 5);
    screen.draw_line({5, 13}, {25, 13}, 5);
    screen.draw_line({15, 5}, {15, 21}, 5);
}

void draw_transmitter_picture(Screen& screen) {
    screen.fill_box({0, 0}, kPictureFar, 12);
    screen.fill_box({8, 17}, {22, 22}, 14);
    screen.set_pixel({15, 15}, 14);  // the antenna mast starts from this pixel
    // The upward strokes add up to 2 + 3 + 3 + 7 = 15 pixels, taking the mast from y 15 to the top
    // row, y 0.
    draw_commands(screen, "c14u2nh6ne6u3nh6ne6u3nh6ne6u7");
}

std::vector<uint8_t> transmitter_picture_rgb() {
    Screen screen;
    screen.set_mode(VideoMode::Graphics640x350);
    draw_transmitter_picture(screen);
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(kPictureWidth) * kPictureHeight * 3);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const std::array<uint8_t, 3> c =
                colour_rgb(screen.palette()[static_cast<size_t>(screen.get_pixel({x, y}))]);
            rgb.insert(rgb.end(), c.begin(), c.end());
        }
    }
    return rgb;
}

}  // namespace karven
