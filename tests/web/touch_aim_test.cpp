#include "platform/web/touch_aim.h"

#include <gtest/gtest.h>

#include <vector>

namespace karven {
namespace {

// The Field's cells as the game's click finds them: 9 x 9 of 32 x 28 pixels from (26, 37).
constexpr CellGrid kField{26, 37, 32, 28, 9, 9};

TEST(OnAimedSpot, TheSameCellOrOffTheFieldWithinHalfACell) {
    struct Case {
        double hand_x, hand_y;
        int pointer_x, pointer_y;
        bool aimed;
    };
    for (const Case& c : {
             Case{30, 40, 56, 64, true},          // both in cell 11, at its opposite corners
             Case{57.9, 40, 40, 40, true},        // the grid line at 57 belongs to the cell on its left
             Case{58, 40, 57, 40, false},         // the first column of cell 12
             Case{40, 65, 40, 64, false},         // the first row of cell 21
             Case{313.5, 288.9, 310, 284, true},  // the last cell, beyond the pointer's range
             Case{100, 7, 90, 8, true},           // off the Field, on the top line near the pointer
             Case{100, 7, 120, 8, false},         // further than half a cell
             Case{500, 100, 310, 100, false},     // the help panel, the pointer waiting at the edge
             Case{-1, -1, 100, 8, false},         // no hand
         }) {
        EXPECT_EQ(on_aimed_spot(kField, {c.hand_x, c.hand_y}, c.pointer_x, c.pointer_y), c.aimed)
            << c.hand_x << "," << c.hand_y << " with the pointer at " << c.pointer_x << "," << c.pointer_y;
    }
}

TEST(TouchAim, AFixTakesATapOnTheAimedCellAndADoubleTapFixesOnce) {
    struct Tap {
        double x, y, ms;
        TapDoes does;
    };
    struct Case {
        const char* what;
        bool aim_first;
        std::vector<Tap> taps;
    };
    const Case cases[] = {
        {"aim, then fix", true, {{100, 100, 0, TapDoes::Aim}, {100, 100, 2000, TapDoes::Click}}},
        {"a slip aims elsewhere", true, {{100, 100, 0, TapDoes::Aim}, {140, 100, 2000, TapDoes::Aim}}},
        {"a double tap on a new cell fixes once",
         true,
         {{100, 100, 0, TapDoes::Aim}, {101, 101, 200, TapDoes::Click}, {100, 100, 400, TapDoes::Nothing}}},
        {"a double tap on the aimed cell fixes once",
         true,
         {{100, 100, 0, TapDoes::Aim}, {100, 100, 2000, TapDoes::Click}, {100, 100, 2200, TapDoes::Nothing}}},
        {"the same cell fixed again later",
         true,
         {{100, 100, 0, TapDoes::Aim}, {100, 100, 2000, TapDoes::Click}, {100, 100, 3000, TapDoes::Click}}},
        {"one-tap play", false, {{100, 100, 0, TapDoes::Click}, {140, 100, 100, TapDoes::Click}}},
        {"one-tap play, a double tap", false, {{100, 100, 0, TapDoes::Click}, {100, 100, 200, TapDoes::Nothing}}},
    };
    for (const Case& c : cases) {
        TouchAim aim;
        int x = 200;  // the pointer, where the last tap that moved it left it
        int y = 200;
        for (size_t k = 0; k < c.taps.size(); ++k) {
            const Tap& t = c.taps[k];
            const TapDoes does = aim.tap(kField, {t.x, t.y}, x, y, c.aim_first, t.ms);
            EXPECT_EQ(does, t.does) << c.what << ", tap " << k;
            if (does != TapDoes::Nothing) {
                x = static_cast<int>(t.x);
                y = static_cast<int>(t.y);
            }
        }
    }
}

}  // namespace
}  // namespace karven
