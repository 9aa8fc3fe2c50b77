// One draw_text call with the arguments the tests mostly use, on a fresh 640 x 350 screen.
#pragma once

#include <string>

#include "grap/grap.h"
#include "platform/screen.h"

namespace karven {

struct TextCall {
    std::string text = "AB";
    float x = 100;
    float y = 50;
    int16_t colour = 15;
    int16_t background = -1;
    float scale = 1;
    float angle = 0;
    std::string font;

    int16_t draw(Screen& screen) const {
        int16_t status = 99;
        draw_text(screen, font, text, x, y, colour, background, scale, angle, status);
        return status;
    }
};

inline Screen graphics_screen() {
    Screen screen;
    screen.set_mode(VideoMode::Graphics640x350);
    return screen;
}

}  // namespace karven
