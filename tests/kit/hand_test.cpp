#include "platform/kit/hand.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/devices.h"
#include "platform/mouse_driver.h"

namespace karven {
namespace {

// A driver with the given ratio and range, its pointer at (x, y), and the host's side of it.
struct Driver {
    Driver(int ratio_x, int ratio_y, int min_x, int max_x, int min_y, int max_y, int x, int y) {
        mouse.set_ratio(ratio_x, ratio_y);
        mouse.set_x_range(min_x, max_x);
        mouse.set_y_range(min_y, max_y);
        mouse.set_position(x, y);
    }
    MouseDriver mouse;
    KeyboardBuffer keyboard;
    bool scroll_lock = false;
    HostInput input{keyboard, scroll_lock, mouse};
};

TEST(FollowHand, ThePointerComesUnderTheHandAtAnyRatioOrWaitsAtTheRangesEdge) {
    struct Step {
        double x, y;     // the hand
        int at_x, at_y;  // where the pointer stands after it
    };
    struct Case {
        const char* what;
        int ratio_x, ratio_y, min_x, max_x, min_y, max_y;
        std::vector<Step> steps;
    };
    // clang-format off
    const Case cases[] = {
        {"the game's ratio, whole range", 8, 16, 0, 639, 0, 349,
         {{100.7, 200.2, 100, 200}, {101.1, 199.9, 101, 199}, {639.9, 349.5, 639, 349}}},
        {"a slow ratio", 40, 80, 0, 639, 0, 349, {{10, 300, 10, 300}, {11, 301, 11, 301}}},
        {"a ratio that carries fractions", 12, 20, 0, 639, 0, 349,
         {{7, 5, 7, 5}, {8, 6, 8, 6}, {9, 7, 9, 7}, {3, 2, 3, 2}}},
        {"beyond the range it waits at the edge, then comes back under the hand", 8, 16, 26, 310, 38, 284,
         {{5, 5, 26, 38}, {400, 300, 310, 284}, {200.5, 100.5, 200, 100}}},
        {"a single-value axis: the pointer follows the other", 8, 16, 26, 310, 12, 12,
         {{100, 300, 100, 12}, {50, 0, 50, 12}}},
        {"a fast ratio comes within a pixel", 4, 4, 0, 639, 0, 349, {{101, 51, 101, 51}, {250, 120, 250, 120}}},
        {"a hand that is no number stays off the picture", 8, 16, 0, 639, 0, 349,
         {{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0, 349}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Driver d(c.ratio_x, c.ratio_y, c.min_x, c.max_x, c.min_y, c.max_y, 320, 175);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            follow_hand({s.x, s.y}, d.input, d.mouse);
            EXPECT_NEAR(d.mouse.x(), s.at_x, c.ratio_x < 8 ? 1 : 0) << c.what << ", step " << i;
            EXPECT_NEAR(d.mouse.y(), s.at_y, c.ratio_y < 8 ? 1 : 0) << c.what << ", step " << i;
        }
    }
}

TEST(HandPlace, ThePointerCanStandUnderTheHandOnlyOnThePictureAndInsideTheRange) {
    struct Case {
        double x, y;
        int min_y, max_y;
        HandPlace place;
    };
    for (const Case& c : {
             Case{100, 100, 38, 284, HandPlace::UnderPointer},
             Case{26, 38, 38, 284, HandPlace::UnderPointer},     // the range's corner
             Case{25.9, 100, 38, 284, HandPlace::OutsideRange},  // left of it (the help panel side)
             Case{100, 300, 38, 284, HandPlace::OutsideRange},
             Case{100, 300, 12, 12, HandPlace::UnderPointer},  // a single-value axis never puts it outside
             Case{-0.5, 100, 38, 284, HandPlace::OutsidePicture},
             Case{640, 100, 38, 284, HandPlace::OutsidePicture},
             Case{100, 350, 38, 284, HandPlace::OutsidePicture},
             Case{std::numeric_limits<double>::quiet_NaN(), 100, 38, 284, HandPlace::OutsidePicture},
         }) {
        Driver d(8, 16, 26, 310, c.min_y, c.max_y, 100, 100);
        EXPECT_EQ(hand_place({c.x, c.y}, d.mouse, 350), c.place) << c.x << ", " << c.y;
    }
    MouseDriver none(false);
    EXPECT_EQ(hand_place({100, 100}, none, 350), HandPlace::OutsidePicture) << "no driver";
}

TEST(HandApart, TheHandIsApartWhenFurtherThanACellFromThePointer) {
    struct Case {
        double x, y;
        bool apart;
    };
    // The pointer keeps to the first line at (100, 8), as at the exit question.
    for (const Case& c : {
             Case{100, 8, false}, Case{132.9, 36.9, false},  // a cell away on both axes, not further
             Case{133, 8, true}, Case{100, 37, true},        // over the Field, below the line
             Case{67, 8, true}, Case{-1, 200, false},        // off the picture: the browser's or desktop's anyway
         }) {
        Driver d(8, 16, 16, 330, 8, 8, 100, 8);
        EXPECT_EQ(hand_apart({c.x, c.y}, d.mouse, 350, 32, 28), c.apart) << c.x << ", " << c.y;
    }
}

TEST(HandOverPicture, CountsDriverPixelsOverTheLetterboxedPicture) {
    // A 1280 x 960 picture at (100, 20) in the window; the mode has 350 lines.
    const Hand h = hand_over_picture(100 + 340, 20 + 480, 100, 20, 1280, 960, 350);
    EXPECT_DOUBLE_EQ(h.x, 170);
    EXPECT_DOUBLE_EQ(h.y, 175);
    const Hand outside = hand_over_picture(50, 10, 100, 20, 1280, 960, 350);
    EXPECT_LT(outside.x, 0);
    EXPECT_LT(outside.y, 0);
    const Hand none = hand_over_picture(5, 5, 0, 0, 0, 0, 350);
    EXPECT_LT(none.x, 0);
}

}  // namespace
}  // namespace karven
