/*
 * Draws a few known pixels, then checks what reaches a file or the composed picture: a .pgm is
 * read back as bytes, a .png through libpng. compose_rgb links the two kinds of check, since the
 * PNG test asks only that the file equals its result, while PictureTest works out single pixels of
 * that result from the pointer's masks. The last tests send whole scripts through run_headless and
 * look at the files left behind. Files go into a scratch folder that belongs to the running test.
 */
#include "platform/headless/screen_files.h"

#include <png.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/kit/picture.h"
#include "platform/mouse_driver.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/script_events.h"

namespace karven {
namespace {

using testing::file_bytes;

class ScreenFilesTest : public ::testing::Test {
protected:
    // An empty name gives the folder with a separator at its end, which
    // OneScriptGivesIdenticalFilesEveryRun needs to build its file names.
    std::string path(const char* name) const { return (folder_ / name).string(); }

    testing::ScratchFolder scratch_{"screen-files"};
    // Must stay below scratch_: members are initialised in the order they are declared, and this
    // one reads scratch_.
    const std::filesystem::path folder_ = scratch_.path();
};

TEST_F(ScreenFilesTest, PgmHoldsThePaletteAndEveryAttribute) {
    Screen screen;
    screen.set_mode(VideoMode::Graphics640x350);
    // Only palette registers change here, so the pixel of attribute 15 must still be written as 15
    // although its register now holds 0.
    screen.set_palette(0, 3);
    screen.set_palette(15, 0);
    screen.set_pixel({0, 0}, 15);
    screen.set_pixel({639, 0}, 7);
    // Row 349 is the last one, so this pixel is byte 349 * 640 + 5 = 223365 after the header.
    screen.set_pixel({5, 349}, 9);
    MouseDriver mouse(true);
    mouse.show();  // the pointer is not in this file

    std::string error;
    ASSERT_TRUE(write_screen_file(path("a.pgm"), screen, mouse, error)) << error;
    const std::string bytes = file_bytes(path("a.pgm"));
    const std::string header = "P5\n# palette 3 1 2 3 4 5 20 7 56 57 58 59 60 61 62 0\n640 350\n15\n";
    ASSERT_EQ(bytes.size(), header.size() + 640 * 350);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    const std::string pixels = bytes.substr(header.size());
    EXPECT_EQ(pixels[0], 15);
    EXPECT_EQ(pixels[639], 7);
    EXPECT_EQ(pixels[349 * 640 + 5], 9);
    // Of 224000 pixels three were set; one more pixel of another attribute would lower this count.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), '\0'), 640 * 350 - 3);
}

TEST_F(ScreenFilesTest, PngIsThePictureAPersonSees) {
    Screen screen;
    screen.set_mode(VideoMode::Graphics640x350);
    screen.fill_box({100, 100}, {200, 150}, 12);
    MouseDriver mouse(true);
    mouse.show();
    // Inside the box, so the comparison covers pixels where the pointer meets a drawing.
    mouse.set_position(150, 120);

    std::string error;
    ASSERT_TRUE(write_screen_file(path("a.png"), screen, mouse, error)) << error;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path("a.png").c_str()));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 350u);
    // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: 640 * 350 * 3
    // bytes here.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> decoded(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr));
    EXPECT_EQ(decoded, compose_rgb(screen, mouse));
}

TEST_F(ScreenFilesTest, OtherEndingsAndUnwritablePathsAreRefused) {
    Screen screen;
    MouseDriver mouse(true);
    std::string error;
    EXPECT_FALSE(write_screen_file(path("a.bmp"), screen, mouse, error));
    EXPECT_THAT(error, ::testing::HasSubstr("must end in .pgm or .png"));
    // The ending is accepted here; the folder "missing" does not exist, and writing does not
    // create it.
    EXPECT_FALSE(write_screen_file(path("missing/a.png"), screen, mouse, error));
    EXPECT_THAT(error, ::testing::HasSubstr("cannot write the screen file"));
}

// The pointer's pixel (x, y) of the 16 x 16 block, as compose_rgb shows it.
std::array<uint8_t, 3> seen(const std::vector<uint8_t>& rgb, int x, int y) {
    // Three bytes a pixel in rows of 640, with no bounds check: (48, 39) starts at (39 * 640 + 48)
    // * 3 = 75024.
    const size_t i = (static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

TEST(PictureTest, ThePointerAndsTheScreenMaskAndXorsThePointerMask) {
    Screen screen;
    screen.set_mode(VideoMode::Graphics640x350);
    screen.fill_box({0, 0}, {639, 349}, 6);
    MouseDriver mouse(true);
    PointerShape shape;
    shape.fill(0xFFFF);                          // screen mask: keep
    for (int i = 16; i < 32; ++i) shape[i] = 0;  // pointer mask: leave
    // The highest bit of a row is column 0.
    shape[0] = 0x3FFF;                           // columns 0 and 1 of row 0 cleared ...
    shape[16] = 0xA000;                          // ... then columns 0 and 2 inverted
    // The hot spot (2, 1) lies on the mouse position, so at (50, 40) the block's first pixel falls
    // on (48, 39).
    mouse.set_graphics_pointer(2, 1, shape);
    mouse.set_position(50, 40);

    const auto colour = [&](int attribute) { return colour_rgb(screen.palette()[attribute]); };
    EXPECT_EQ(seen(compose_rgb(screen, mouse), 48, 39), colour(6));  // hidden: nothing drawn
    mouse.show();
    const std::vector<uint8_t> rgb = compose_rgb(screen, mouse);
    EXPECT_EQ(seen(rgb, 48, 39), colour(15));      // (6 AND 0) XOR 15
    EXPECT_EQ(seen(rgb, 49, 39), colour(0));       // (6 AND 0) XOR 0
    EXPECT_EQ(seen(rgb, 50, 39), colour(6 ^ 15));  // (6 AND 15) XOR 15
    EXPECT_EQ(seen(rgb, 51, 39), colour(6));
    EXPECT_EQ(seen(rgb, 48, 40), colour(6));

    // Near the corner the block falls partly off the screen.
    mouse.set_position(639, 349);
    EXPECT_EQ(seen(compose_rgb(screen, mouse), 637, 348), colour(15));
    mouse.set_position(1, 1);
    // The block now starts at (-1, 0): its column 1 shows at x 0 and its column 2 at x 1.
    const std::vector<uint8_t> corner = compose_rgb(screen, mouse);
    EXPECT_EQ(seen(corner, 0, 0), colour(0));
    EXPECT_EQ(seen(corner, 1, 0), colour(6 ^ 15));

    screen.set_mode(VideoMode::Text80x25);
    const std::vector<uint8_t> text = compose_rgb(screen, mouse);
    EXPECT_EQ(seen(text, 0, 0), colour_rgb(screen.palette()[0]));
}

TEST_F(ScreenFilesTest, OneScriptGivesIdenticalFilesEveryRun) {
    const auto program = [](Platform& p) {
        p.screen.set_mode(VideoMode::Graphics640x350);
        p.screen.set_colors(15, 3);
        p.mouse.reset();
        p.mouse.show();
        for (;;) {
            const float t = p.seconds_since_midnight();
            // The radius follows the virtual clock, so a run whose time went differently would
            // draw other circles. At clock 100 it is 1000 % 150 = 100.
            p.screen.draw_circle({320, 175}, static_cast<int>(t * 10) % 150, 10);
            p.read_key();
            if (p.mouse_status().buttons & 2) return 0;
        }
    };
    for (const char* run : {"1", "2"}) {
        const std::string text = std::string("clock 100\n") + "wait 1.234\nmove 400 300\nscreen " + path("") + run +
                                 ".pgm\nscreen " + path("") + run + ".png\nclick right";
        EXPECT_EQ(run_headless(test::parsed(text), program), 0);
    }
    EXPECT_EQ(file_bytes(path("1.pgm")), file_bytes(path("2.pgm")));
    EXPECT_EQ(file_bytes(path("1.png")), file_bytes(path("2.png")));
    // Two empty results would also compare equal, so the size is checked too.
    EXPECT_GT(file_bytes(path("1.png")).size(), 100u);
}

TEST_F(ScreenFilesTest, CommandsAfterTheProgramEndsAreNotRun) {
    const Script script = test::parsed("screen " + path("early.pgm") + "\nwait 1\nscreen " + path("late.pgm"));
    // Without a clock command the time starts at 0, so the program returns 0 at once, before the
    // second screen is due at 1 s.
    EXPECT_EQ(run_headless(script, [](Platform& p) { return static_cast<int>(p.seconds_since_midnight()); }), 0);
    EXPECT_TRUE(std::filesystem::exists(path("early.pgm")));
    EXPECT_FALSE(std::filesystem::exists(path("late.pgm")));
}

}  // namespace
}  // namespace karven
