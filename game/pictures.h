// The field's two pictures, the Receiver and the Transmitter, 31 x 27 pixels each. The game
// draws them in the screen's top left corner and captures them from there; the window's icon
// and the desktop icons are the same Transmitter.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace karven {

inline constexpr int kPictureWidth = 31;
inline constexpr int kPictureHeight = 27;
inline constexpr Point kPictureFar{kPictureWidth - 1, kPictureHeight - 1};  // the bottom right pixel

// Each draws its picture over the rectangle (0,0)-kPictureFar and moves the pen.
void draw_receiver_picture(Screen& screen);
void draw_transmitter_picture(Screen& screen);

// The Transmitter as the player sees it on the field: kPictureWidth * kPictureHeight * 3 bytes,
// row by row from the top, red, green, blue.
std::vector<uint8_t> transmitter_picture_rgb();

}  // namespace karven
