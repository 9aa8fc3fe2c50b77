#include "platform/kit/buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace karven {
namespace {

// Steps: 'L' 'l' left pressed and released, 'R' 'r' the right one, 'U' left pressed where the
// program does not see it, 'k' 'm' 'c' a key read, a
// look at the mouse, a clock reading. Expected: after each read, the buttons the driver was
// given then, '-' for none.
struct Case {
    const char* what;
    std::string steps;
    std::string given;
};

std::string run(const std::string& steps) {
    ButtonQueue queue;
    std::string given;
    for (const char step : steps) {
        switch (step) {
            case 'L': queue.press(1); break;
            case 'l': queue.release(1); break;
            case 'R': queue.press(2); break;
            case 'r': queue.release(2); break;
            case 'U': queue.press(1, false); break;
            default: {
                const DeviceRead what = step == 'm'   ? DeviceRead::Mouse
                                        : step == 'k' ? DeviceRead::Keyboard
                                                      : DeviceRead::Clock;
                const std::optional<int> change = queue.take(what);
                given += change ? static_cast<char>('0' + *change) : '-';
            }
        }
    }
    return given;
}

TEST(ButtonQueue, GivesTheChangesBetweenTwoLooksTogetherAndLosesNoClick) {
    for (const Case& c : {
             Case{"a press reaches the next read", "Lc", "1"},
             Case{"both pressed between two looks come together", "LRmm", "3-"},
             Case{"both pressed one after the other, with a look between", "LmRm", "13"},
             Case{"a quick click is a press, and its release a look later", "Llccmc", "1--0"},
             Case{"a quick click of both buttons", "LRlrmm", "30"},
             Case{"a button let go and pressed again between looks goes up, then down", "LmlLmmm", "101-"},
             Case{"two quick clicks between two looks are one", "LlLlmmm", "10-"},
             Case{"a second quick click after the first is given is not lost", "LlmLlmmm", "1010"},
             Case{"holding the same button twice is one change", "LLmm", "1-"},
             Case{"no change, nothing given", "cmk", "---"},
             Case{"a press unseen, and its release, give nothing", "Umlm", "--"},
             Case{"beside an unseen press the other button counts", "URmrm", "20"},
             Case{"a seen press of the button after an unseen one's release", "UlLm", "1"},
         }) {
        EXPECT_EQ(run(c.steps), c.given) << c.what;
    }
}

TEST(ButtonQueue, TakesOnlyTheTwoButtonsOfAHeldState) {
    ButtonQueue queue;
    queue.hold(0xFF);
    EXPECT_EQ(queue.take(DeviceRead::Mouse), 3);
    queue.hold(-1);
    EXPECT_EQ(queue.take(DeviceRead::Mouse), std::nullopt);
    EXPECT_EQ(queue.held(), 3);
}

}  // namespace
}  // namespace karven
