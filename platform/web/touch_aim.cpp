/*
 * Compares the cells under the hand and the pointer to decide whether a tap aims, clicks or is
 * dropped, keeping only the last click's time.
 */
#include "platform/web/touch_aim.h"

#include <cmath>

namespace karven {
namespace {

// The cell under (x, y), counted from 0 row by row, or -1 off the grid.
long cell_at(const CellGrid& grid, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;
    // Floor, unlike truncation, puts a point just left of the grid in column -1, not 0.
    const double column = std::floor((std::floor(x) - grid.left) / grid.width);
    const double row = std::floor((std::floor(y) - grid.top) / grid.height);
    if (column < 0 || row < 0 || column >= grid.columns || row >= grid.rows) return -1;
    return static_cast<long>(row) * grid.columns + static_cast<long>(column);
}

}  // namespace

bool on_aimed_spot(const CellGrid& grid, const Hand& hand, int x, int y) {
    const long cell = cell_at(grid, hand.x, hand.y);
    if (cell >= 0 || cell_at(grid, x, y) >= 0) return cell == cell_at(grid, x, y);
    // Doubling keeps the half cell exact: a width of 9 allows 4 pixels, not 5.
    return std::fabs(std::floor(hand.x) - x) * 2 <= grid.width && std::fabs(std::floor(hand.y) - y) * 2 <= grid.height;
}

TapDoes TouchAim::tap(const CellGrid& grid, const Hand& hand, int pointer_x, int pointer_y, bool aim_first,
                      double now_ms) {
    const bool aimed = on_aimed_spot(grid, hand, pointer_x, pointer_y);
    if (aim_first && !aimed) return TapDoes::Aim;
    // A dropped tap leaves clicked_ms_ alone: after a click at 0, 400 is dropped but 600 clicks.
    if (aimed && clicked_ms_ && now_ms - *clicked_ms_ < kDoubleTapMs) return TapDoes::Nothing;
    clicked_ms_ = now_ms;
    return TapDoes::Click;
}

}  // namespace karven
