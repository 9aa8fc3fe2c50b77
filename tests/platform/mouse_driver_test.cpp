/*
 * Checks a mouse driver that keeps a position, its ranges, a motion ratio, a pointer shape and a
 * nested visibility state. Calls such as show, set_position and set_ratio act as the program's
 * side, while the host_ calls feed in what the real mouse does. Both sides change the same state,
 * and a version number tells a host when the pointer needs drawing again.
 */
#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

namespace karven {
namespace {

TEST(MouseDriver, ResetBringsEverythingBackToTheStart) {
    MouseDriver mouse;
    mouse.show();
    mouse.set_x_range(10, 20);
    mouse.set_y_range(30, 40);
    mouse.set_ratio(3, 5);
    PointerShape shape{};
    shape[5] = 0x1234;
    mouse.set_graphics_pointer(-4, 7, shape);
    mouse.host_buttons(2);

    // The result tells whether a driver is there: -1 here, and 0 in the test without one.
    EXPECT_EQ(mouse.reset(), -1);
    EXPECT_FALSE(mouse.visible());
    EXPECT_EQ(mouse.x(), 320);
    EXPECT_EQ(mouse.y(), 175);
    EXPECT_EQ(mouse.min_x(), 0);
    EXPECT_EQ(mouse.max_x(), 639);
    EXPECT_EQ(mouse.min_y(), 0);
    EXPECT_EQ(mouse.max_y(), 349);
    EXPECT_EQ(mouse.ratio_x(), 8);
    EXPECT_EQ(mouse.ratio_y(), 16);
    EXPECT_EQ(mouse.hot_x(), 0);
    EXPECT_EQ(mouse.hot_y(), 0);
    // The default shape is taken from a fresh driver, and the next check makes sure that it isn't
    // blank, which would make this comparison weak.
    EXPECT_EQ(mouse.shape(), MouseDriver().shape());
    EXPECT_NE(mouse.shape(), PointerShape{});
    EXPECT_EQ(mouse.status().buttons, 2) << "the buttons held are the hand's, not the driver's";
    mouse.show();
    EXPECT_TRUE(mouse.visible()) << "one show after a reset shows the pointer";
}

TEST(MouseDriver, WithoutADriverNothingHappens) {
    // False builds a mouse without a driver: it still answers with the starting values, but the
    // calls below change nothing, not even the version.
    MouseDriver mouse(false);
    EXPECT_EQ(mouse.reset(), 0);
    mouse.show();
    mouse.set_position(5, 6);
    mouse.host_move_to(7, 8);
    mouse.host_buttons(1);
    mouse.set_ratio(1, 1);
    EXPECT_FALSE(mouse.visible());
    EXPECT_EQ(mouse.x(), 320);
    EXPECT_EQ(mouse.status().buttons, 0);
    EXPECT_EQ(mouse.ratio_x(), 8);
    EXPECT_EQ(mouse.version(), 0u);
}

// Visibility behaves like a counter that starts at -1, rises to 0 at most and shows the pointer at
// 0. So "ssh" ends at -1 and is hidden, since the second show added nothing, and "hs" goes to -2
// and back to -1, still hidden.
TEST(MouseDriver, ShowsAndHidesNest) {
    struct Case {
        const char* calls;  // s = show, h = hide, from a fresh reset
        bool visible;
    };
    // clang-format off
    const Case cases[] = {
        {"", false},
        {"s", true},
        {"ss", true},
        {"ssh", false},
        {"hs", false},
        {"hss", true},
        {"sssh", false},
        {"ssshs", true},
        // two calls of the input routine with a graphics cursor, and the third shown again
        {"ssshshh", false},
        {"ssshshhsss", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        MouseDriver mouse;
        for (const char* p = c.calls; *p; ++p) *p == 's' ? mouse.show() : mouse.hide();
        EXPECT_EQ(mouse.visible(), c.visible) << c.calls;
    }
}

TEST(MouseDriver, RangesHoldThePositionInside) {
    MouseDriver mouse;
    mouse.set_x_range(310, 26);  // ends in either order
    mouse.set_y_range(38, 284);
    EXPECT_EQ(mouse.min_x(), 26);
    EXPECT_EQ(mouse.max_x(), 310);
    EXPECT_EQ(mouse.x(), 310) << "the centre lies right of the new range";
    EXPECT_EQ(mouse.y(), 175);

    struct Move {
        int x, y, want_x, want_y;
    };
    const Move moves[] = {{40, 50, 40, 50}, {0, 0, 26, 38}, {639, 349, 310, 284}, {-5000, 100, 26, 100}};
    for (const Move& m : moves) {
        mouse.set_position(m.x, m.y);
        EXPECT_EQ(mouse.x(), m.want_x) << m.x;
        EXPECT_EQ(mouse.y(), m.want_y) << m.y;
        // Movement from the host is held to the same ranges as a position set by the program.
        mouse.host_move_to(m.x, m.y);
        EXPECT_EQ(mouse.status().x, m.want_x) << m.x;
        EXPECT_EQ(mouse.status().y, m.want_y) << m.y;
    }
}

TEST(MouseDriver, MotionFollowsTheRatioWithoutLosingSlowMovement) {
    MouseDriver mouse;
    mouse.host_motion(16, 16);  // 8 and 16 mickeys per 8 pixels
    EXPECT_EQ(mouse.x(), 336);
    EXPECT_EQ(mouse.y(), 183);

    for (int i = 0; i < 4; ++i) mouse.host_motion(0, 1);  // half a pixel each
    EXPECT_EQ(mouse.y(), 185);
    // Three halves upwards make one whole pixel, and the remaining half is kept for later motion.
    for (int i = 0; i < 3; ++i) mouse.host_motion(0, -1);
    EXPECT_EQ(mouse.y(), 184);

    mouse.set_ratio(128, 1);
    mouse.host_motion(15, 0);
    EXPECT_EQ(mouse.x(), 336);
    mouse.host_motion(1, 3);
    EXPECT_EQ(mouse.x(), 337);
    // What is owed is kept as motion, not as a part of a pixel. It is one mickey upwards, so 3 - 1
    // leaves 2 mickeys, now worth 8 pixels each: 184 + 16 is 200.
    EXPECT_EQ(mouse.y(), 200) << "the half pixel still owed upwards is taken first";

    mouse.host_motion(-100000, 100000);
    EXPECT_EQ(mouse.x(), 0);
    EXPECT_EQ(mouse.y(), 349);
}

TEST(MouseDriver, VersionGrowsWhenWhatAHostDrawsChanges) {
    MouseDriver mouse;
    uint64_t seen = mouse.version();
    // Also remembers the new version, so each check covers just the calls since the one before it.
    auto changed = [&] {
        const bool grew = mouse.version() > seen;
        seen = mouse.version();
        return grew;
    };
    mouse.show();
    EXPECT_TRUE(changed()) << "shown";
    mouse.show();
    EXPECT_FALSE(changed()) << "already shown";
    mouse.host_move_to(100, 100);
    EXPECT_TRUE(changed()) << "moved";
    mouse.set_ratio(1, 1);
    mouse.host_buttons(1);
    EXPECT_FALSE(changed()) << "ratio and buttons are not drawn";
    PointerShape shape{};
    mouse.set_graphics_pointer(8, 8, shape);
    EXPECT_TRUE(changed()) << "new shape";
    mouse.set_graphics_pointer(7, 8, shape);
    EXPECT_TRUE(changed()) << "new hot spot";
    mouse.set_text_pointer(0xFFFF, 0xFF00);
    EXPECT_TRUE(changed()) << "text pointer";
    mouse.hide();
    EXPECT_TRUE(changed()) << "hidden";
}

}  // namespace
}  // namespace karven
