// The game's pointer under the player's hand. A window or a page knows where the desktop pointer
// (the hand) stands over the picture; each motion becomes the mickeys that bring the driver's
// pointer there at the driver's current ratio, so that no ratio makes the two drift apart.
// Where the driver's range holds the pointer, it waits at the edge and comes back under the hand
// as soon as the hand is inside the range again.
#pragma once

#include "platform/host.h"

namespace karven {

// The hand over the picture in driver pixels (640 across whatever the mode, the mode's lines
// down), with fractions; outside the picture it is below 0 or beyond the size.
struct Hand {
    double x = -1;
    double y = -1;
};

// The hand from a place in the window (or page) where the picture stands at left, top with
// width x height window pixels; a picture of no size puts the hand outside.
Hand hand_over_picture(double window_x, double window_y, double left, double top, double width, double height,
                       int mode_height);

enum class HandPlace {
    UnderPointer,    // the game's pointer can stand under the hand
    OutsideRange,    // on the picture, beyond the driver's range on an axis that has room
    OutsidePicture,  // off the picture, or no mouse driver
};

// Where the hand stands for the game's pointer. On an axis whose range is a single value the
// pointer follows the other axis only, so that axis never puts the hand outside.
HandPlace hand_place(const Hand& hand, const MouseDriver& pointer, int mode_height);

// Whether the hand, on the picture, stands further from the game's pointer than width pixels
// across or height down (about a cell): where the pointer keeps to a line (a single-value axis),
// the desktop's arrow then shows where the hand is.
bool hand_apart(const Hand& hand, const MouseDriver& pointer, int mode_height, int width, int height);

// On a motion of the hand: the mickeys that bring the driver's pointer under it, or as near as
// its range and ratio let it.
void follow_hand(const Hand& hand, HostInput& input, const MouseDriver& pointer);

}  // namespace karven
