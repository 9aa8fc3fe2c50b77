#include "platform/kit/buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace karven {
namespace {

// Steps: 'L' 'l' left pressed and released, 'R' 'r' the right one, 'k' 'm' 'c' a key read, a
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
            default: {
                const DeviceRead what = step == 'm' ? DeviceRead::Mouse : step == 'k' ? DeviceRead::Keyboard : DeviceRead::Clock;
                const std::optional<int> change = queue.take(what);
                given += change ? static_cast<char>('0' + *change) : '-';
            }
        }
    }
    return given;
}

TEST(ButtonQueue, GivesOneChangeAtATimeOnceTheProgramHasLookedSinceTheLast) {
    for (const Case& c : {
             Case{"a press reaches the next read", "Lc", "1"},
             Case{"a quick click waits for a look between press and release", "Llccmc", "1--0"},
             Case{"both pressed one after the other are two changes", "LRmmm", "13-"},
             Case{"a press and release of the same state is no change", "Llmm", "10"},
             Case{"no change, nothing given", "cmk", "---"},
             Case{"holding the same button twice is one change", "LLmm", "1-"},
         }) {
        EXPECT_EQ(run(c.steps), c.given) << c.what;
    }
}

TEST(ButtonQueue, DropsChangesBeyondItsCapacity) {
    ButtonQueue queue;
    for (size_t i = 0; i < 2 * ButtonQueue::kCapacity; ++i) {
        if (i % 2 == 0) {
            queue.press(1);
        } else {
            queue.release(1);
        }
    }
    size_t given = 0;
    for (size_t i = 0; i < 4 * ButtonQueue::kCapacity; ++i) given += queue.take(DeviceRead::Mouse).has_value();
    EXPECT_EQ(given, ButtonQueue::kCapacity);
    EXPECT_EQ(queue.buttons(), 0) << "the last change kept is a release";
}

TEST(ButtonQueue, TakesOnlyTheTwoButtonsOfAHeldState) {
    ButtonQueue queue;
    queue.hold(0xFF);
    EXPECT_EQ(queue.take(DeviceRead::Mouse), 3);
}

}  // namespace
}  // namespace karven
