/*
 * Checks when a ShownPicture asks for a redraw: before the first showing, then after each single
 * change to the screen, palette or pointer. Recording the view as shown must make it fresh again.
 */
#include "platform/kit/shown_picture.h"

#include <gtest/gtest.h>

#include "platform/video.h"

namespace karven {
namespace {

TEST(ShownPicture, IsStaleUntilShownAndAgainWhenScreenPaletteOrPointerChange) {
    Screen screen;
    screen.set_mode(VideoMode::Graphics640x350);
    MouseDriver mouse;
    const HostView view{screen, mouse};
    ShownPicture shown;
    EXPECT_TRUE(shown.stale(view)) << "nothing shown yet";
    shown.shown(view);
    EXPECT_FALSE(shown.stale(view));

    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type.
    const auto changes = {
        +[](Screen& s, MouseDriver&) {
            s.set_pixel({1, 1}, 4);
        },
        +[](Screen& s, MouseDriver&) { s.set_palette(3, 9); },
        +[](Screen&, MouseDriver& m) { m.show(); },
        +[](Screen&, MouseDriver& m) { m.set_position(10, 10); },
    };
    int i = 0;
    for (const auto change : changes) {
        change(screen, mouse);
        EXPECT_TRUE(shown.stale(view)) << "change " << i;
        shown.shown(view);
        EXPECT_FALSE(shown.stale(view)) << "change " << i;
        ++i;
    }
}

}  // namespace
}  // namespace karven
