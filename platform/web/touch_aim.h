// Aim, then fix, on touch: a tap moves the game's pointer to what it falls on, and only a tap on
// what the pointer already aims at clicks there, so that a slip of the finger costs nothing. The
// second tap of a double tap on the spot just clicked does nothing, so that it fixes once.
#pragma once

#include <optional>

#include "platform/kit/hand.h"

namespace karven {

// The cells that a tap aims at, in driver pixels: columns x rows cells of width x height, the
// first from (left, top).
struct CellGrid {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    int columns = 0;
    int rows = 0;
};

enum class TapDoes {
    Aim,      // the pointer goes under the hand, nothing else
    Click,    // the pointer goes under the hand and the left button clicks
    Nothing,  // the rest of a double tap
};

class TouchAim {
public:
    static constexpr double kDoubleTapMs = 500;

    // A tap that falls at hand with the game's pointer at (pointer_x, pointer_y); aim_first is
    // the player's choice of aiming first, else every tap clicks.
    TapDoes tap(const CellGrid& grid, const Hand& hand, int pointer_x, int pointer_y, bool aim_first, double now_ms);

private:
    std::optional<double> clicked_ms_;  // the last tap that clicked
};

// Whether the hand falls on the spot the pointer at (x, y) aims at: the same cell of the grid,
// or off the grid within half a cell of it.
bool on_aimed_spot(const CellGrid& grid, const Hand& hand, int x, int y);

}  // namespace karven
