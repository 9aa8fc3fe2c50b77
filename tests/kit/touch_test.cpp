/*
 * Plays touches written as short scripts into TouchTaps and compares the clicks that come out.
 * play() turns each word into one call; clicks come back from up() and held(), while down(),
 * move() and cancel() only change the touch's state. The first two tests cover taps, long presses,
 * swipes and pinches this way, and the last asks the object directly for its place and deadline.
 */
#include "platform/kit/touch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace karven {
namespace {

// A touch, step by step, blank-separated: "dI(X,Y)@T" finger I comes down at (X, Y) at T ms,
// "mI(X,Y)" it moves there, "uI@T" it leaves, "h@T" a look while fingers stay, "c" the touch
// taken away. Returns the clicks given, in order ('L', 'R').
std::string play(const std::string& steps) {
    TouchTaps taps;
    std::string clicks;
    const auto note = [&](int button) {
        if (button == 1) clicks += 'L';
        if (button == 2) clicks += 'R';
    };
    std::istringstream in(steps);
    std::string step;
    while (in >> step) {
        const size_t open = step.find('(');
        const size_t at = step.find('@');
        // atoi stops at the first character that is no digit, so "d1(50,50)@0" gives finger 1. For
        // "h" and "c" it gives 0, which goes unused.
        const int id = std::atoi(step.c_str() + 1);
        // Moves carry no time, so they get 0 here and pass none on.
        const double ms = at == std::string::npos ? 0 : std::stod(step.substr(at + 1));
        TouchPoint point;
        if (open != std::string::npos) {
            point.x = std::stod(step.substr(open + 1));
            point.y = std::stod(step.substr(step.find(',') + 1));
        }
        if (step[0] == 'd') taps.down(id, point, ms);
        if (step[0] == 'm') taps.move(id, point);
        if (step[0] == 'u') note(taps.up(id, ms));
        if (step[0] == 'h') note(taps.held(ms));
        if (step[0] == 'c') taps.cancel();
    }
    return clicks;
}

struct Case {
    const char* what;
    const char* steps;
    const char* clicks;
};

// clang-format off
TEST(TouchTaps, ATapIsALeftClickTwoFingersOrAHeldPressARightOne) {
    // A press clicks right from 500 ms on, and once: after held(500) has given it, later looks and
    // the lift give nothing. If nobody looked, the lift at 800 gives it instead. At 499 it is
    // still a left click.
    for (const Case& c : {
             Case{"a tap",                                      "d1(50,50)@0 u1@120", "L"},
             Case{"a tap of two fingers",                       "d1(50,50)@0 d2(90,50)@30 u1@100 u2@110", "R"},
             Case{"two fingers that land together",             "d1(50,50)@0 d2(90,50)@0 u2@90 u1@90", "R"},
             Case{"a press held half a second",                 "d1(50,50)@0 h@400 h@500 h@700 u1@900", "R"},
             Case{"held long, not looked at before it ends",    "d1(50,50)@0 u1@800", "R"},
             Case{"a tap just short of a long press",           "d1(50,50)@0 h@499 u1@499", "L"},
             Case{"two taps",                                   "d1(50,50)@0 u1@100 d2(50,50)@300 u2@350", "LL"},
             Case{"a finger that leaves what it never touched", "u1@10", ""},
             Case{"a touch taken away, then a tap",             "d1(50,50)@0 c u1@700 d2(50,50)@800 u2@850", "L"},
         }) {
        EXPECT_EQ(play(c.steps), c.clicks) << c.what;
    }
}

TEST(TouchTaps, AFingerThatSlidesOrTwoThatPinchAreNoClick) {
    // The wavering tap is off by (7, 7), about 9.9, and still counts; 11 is a swipe, and coming
    // back doesn't undo it. For two fingers the gap matters too: each moves just 6 in the spread,
    // but the gap grows from 40 to 52. Shifting both by (5, 5) keeps it at 40, so that is still a
    // right click.
    for (const Case& c : {
             Case{"a tap that wavers within the slop",       "d1(50,50)@0 m1(57,43) u1@120", "L"},
             Case{"a swipe, even one that comes back",       "d1(50,50)@0 m1(50,61) m1(50,50) u1@300", ""},
             Case{"a swipe held past the long press",        "d1(50,50)@0 m1(80,50) h@600 u1@850", ""},
             Case{"a long press that moves after it clicked", "d1(50,50)@0 h@520 m1(90,50) u1@700", "R"},
             Case{"two fingers that spread",
                  "d1(50,50)@0 d2(90,50)@10 m1(44,50) m2(96,50) u1@200 u2@210", ""},
             Case{"two fingers that pinch, one held still",  "d1(50,50)@0 d2(90,50)@10 m2(79,50) u1@200 u2@210", ""},
             Case{"two fingers that shift a little together",
                  "d1(50,50)@0 d2(90,50)@10 m1(55,55) m2(95,55) u1@200 u2@210", "R"},
             Case{"a swipe, then a tap",                     "d1(50,50)@0 m1(50,90) u1@200 d2(60,60)@400 u2@450", "L"},
         }) {
        EXPECT_EQ(play(c.steps), c.clicks) << c.what;
    }
}
// clang-format on

TEST(TouchTaps, SaysWhenAHeldPressWillClickAndWhereTheTouchCameDown) {
    TouchTaps taps;
    EXPECT_FALSE(taps.long_press_at());
    taps.down(7, {30, 40}, 1000);
    // The second finger changes neither place nor deadline: x stays 30, and the press is due at
    // 1000 + 500 = 1500, not 1510.
    taps.down(8, {90, 40}, 1010);
    EXPECT_EQ(taps.place().x, 30);
    EXPECT_EQ(taps.long_press_at(), 1500);
    EXPECT_EQ(taps.held(1500), 2);
    EXPECT_FALSE(taps.long_press_at()) << "it has clicked";
    TouchTaps swiped;
    swiped.down(1, {0, 0}, 0);
    swiped.move(1, {0, 30});
    EXPECT_FALSE(swiped.long_press_at()) << "a swipe is no long press";
}

}  // namespace
}  // namespace karven
