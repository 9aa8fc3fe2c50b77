#include "platform/kit/touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace karven {
namespace {

// A touch, step by step: "dN@T" N fingers touch at T ms, "uN@T" a finger leaves and N stay,
// "h@T" a look while fingers stay, "c@T" the touch taken away. Expected: the clicks given, in order ('L', 'R').
struct Case {
    const char* what;
    std::vector<std::string> steps;
    std::string clicks;
};

std::string play(const std::vector<std::string>& steps) {
    TouchTaps taps;
    std::string clicks;
    const auto note = [&](int button) {
        if (button == 1) clicks += 'L';
        if (button == 2) clicks += 'R';
    };
    for (const std::string& step : steps) {
        const size_t at = step.find('@');
        const double now_ms = std::stod(step.substr(at + 1));
        if (step[0] == 'h') {
            note(taps.held(now_ms));
            continue;
        }
        if (step[0] == 'c') {
            taps.cancel();
            continue;
        }
        const int fingers = std::stoi(step.substr(1, at - 1));
        if (step[0] == 'd') taps.down(fingers, now_ms);
        if (step[0] == 'u') note(taps.up(fingers, now_ms));
    }
    return clicks;
}

TEST(TouchTaps, ATapIsALeftClickTwoFingersOrAHeldPressARightOne) {
    for (const Case& c : {
             Case{"a tap", {"d1@0", "u0@120"}, "L"},
             Case{"a tap of two fingers", {"d1@0", "d2@30", "u1@100", "u0@110"}, "R"},
             Case{"two fingers that land together", {"d2@0", "u0@90"}, "R"},
             Case{"a press held half a second", {"d1@0", "h@400", "h@500", "h@700", "u0@900"}, "R"},
             Case{"held long, not looked at before it ends", {"d1@0", "u0@800"}, "R"},
             Case{"a tap just short of a long press", {"d1@0", "h@499", "u0@499"}, "L"},
             Case{"two taps", {"d1@0", "u0@100", "d1@300", "u0@350"}, "LL"},
             Case{"a finger that leaves what it never touched", {"u0@10"}, ""},
             Case{"a touch taken away, then a tap", {"d1@0", "c@100", "u0@700", "d1@800", "u0@850"}, "L"},
         }) {
        EXPECT_EQ(play(c.steps), c.clicks) << c.what;
    }
}

TEST(TouchTaps, SaysWhenAHeldPressWillClick) {
    TouchTaps taps;
    EXPECT_FALSE(taps.long_press_at());
    taps.down(1, 1000);
    EXPECT_EQ(taps.long_press_at(), 1500);
    EXPECT_EQ(taps.held(1500), 2);
    EXPECT_FALSE(taps.long_press_at()) << "it has clicked";
}

}  // namespace
}  // namespace karven
