// The screen and the state that start-up leaves before the first move.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/pictures.h"
#include "tests/game/game_run.h"

namespace karven::test {
namespace {

// Where pixels of one colour lie inside a band of rows: the leftmost and rightmost x, or -1.
struct Extent {
    int left = -1;
    int right = -1;
};

// The four bounds are inclusive and only x is recorded. A band without the colour leaves both ends
// at -1, so an upper bound on right alone would pass on an empty band; a check on left beside it
// catches that.
Extent extent(const GameRun& run, int colour, int x0, int x1, int y0, int y1) {
    Extent e;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (run.pixel(x, y) != colour) continue;
            if (e.left < 0 || x < e.left) e.left = x;
            e.right = std::max(e.right, x);
        }
    }
    return e;
}

// The game runs once for the suite and each test reads the same finished run, so a test that
// changed it would alter what the others see.
class StartUp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run_ = new GameRun("clock 43200\nwait 1\n");
        // The status is kept here, not asserted; the first test compares it with the time limit's
        // code, the expected end of a script that holds only a clock and a wait.
        status_ = run_->run();
    }
    static void TearDownTestSuite() { delete run_; }
    static GameRun* run_;
    static int status_;
};
GameRun* StartUp::run_ = nullptr;
int StartUp::status_ = 0;

TEST_F(StartUp, WaitsForTheFirstMoveWithTheFieldOfItsClock) {
    const GameState& s = run_->state();
    EXPECT_EQ(status_, kExitTimeLimit);
    EXPECT_EQ(s.mouse.mouse_present, -1);
    EXPECT_EQ(s.receiver, (Cell{5, 5}));
    EXPECT_EQ(s.picture_cell, s.receiver);
    // Arrays compare element by element, so the order of the five cells counts as well as the set.
    const std::array<Cell, 5> hidden = {Cell{1, 4}, Cell{1, 3}, Cell{3, 1}, Cell{4, 9}, Cell{2, 3}};
    EXPECT_EQ(s.transmitters, hidden);
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.fix_cost, 1);
    // Attributes are not colours: attribute 0 shows colour 3. The pixel checks in this suite
    // therefore compare attributes, and the icon test goes through the palette.
    EXPECT_EQ(run_->screen().palette()[0], 3);
    EXPECT_EQ(run_->screen().palette()[15], 12);
}

TEST_F(StartUp, CapturesBothPicturesWithTheirEdges) {
    const Block& receiver = run_->state().receiver_picture;
    const Block& transmitter = run_->state().transmitter_picture;
    // A wrong size stops the test here, because the lookup below indexes pixels with no range
    // check. At 31 by 27 the last index is 26 * 31 + 30 = 836.
    ASSERT_EQ(receiver.width, 31);
    ASSERT_EQ(receiver.height, 27);
    ASSERT_EQ(transmitter.width, 31);
    ASSERT_EQ(transmitter.height, 27);
    // Rows lie one after another: (15, 13) is element 13 * 31 + 15 = 418.
    auto at = [](const Block& b, int x, int y) { return b.pixels[static_cast<size_t>(y) * b.width + x]; };
    EXPECT_EQ(at(receiver, 0, 0), 10);
    EXPECT_EQ(at(receiver, 30, 26), 10);
    EXPECT_EQ(at(receiver, 15, 13), 5);  // the cross
    EXPECT_EQ(at(receiver, 8, 13), 5);   // the circle's left end, under the bar
    EXPECT_EQ(at(transmitter, 0, 0), 12);
    EXPECT_EQ(at(transmitter, 30, 26), 12);
    EXPECT_EQ(at(transmitter, 8, 17), 14);  // the base
    EXPECT_EQ(at(transmitter, 22, 22), 14);
    EXPECT_EQ(at(transmitter, 15, 15), 14);  // the mast, from the set pixel up to the top row
    EXPECT_EQ(at(transmitter, 15, 0), 14);
    EXPECT_EQ(at(transmitter, 15, 16), 12);
}

TEST_F(StartUp, ShowsTheLegendPicturesAndTheReceiverOnTheField) {
    // The last column and row of a picture are 30 and 26, so the one at (28, 312) ends at (58,
    // 338). In the one at (164, 312) the mast's column 15 falls on x 179.
    EXPECT_EQ(run_->pixel(28, 312), 10);
    EXPECT_EQ(run_->pixel(58, 338), 10);
    EXPECT_EQ(run_->pixel(164, 312), 12);
    EXPECT_EQ(run_->pixel(179, 312), 14);
    const Point here = cell_origin(5, 5);
    EXPECT_EQ(run_->pixel(here.x, here.y), 10);  // put by exclusive-or on the background 0
    const Point beside = cell_origin(4, 5);
    EXPECT_EQ(run_->pixel(beside.x, beside.y), 0);
}

// The window's and the desktop's icons show the legend's Transmitter, colour for colour.
TEST_F(StartUp, TheIconIsTheLegendsTransmitter) {
    const std::vector<uint8_t> icon = transmitter_picture_rgb();
    ASSERT_EQ(icon.size(), static_cast<size_t>(kPictureWidth) * kPictureHeight * 3);
    const Screen& screen = run_->screen();
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const int attribute = run_->pixel(164 + x, 312 + y);
            // A negative attribute would become a huge index in the cast below, so the test stops
            // first.
            ASSERT_GE(attribute, 0);
            const std::array<uint8_t, 3> seen = colour_rgb(screen.palette()[static_cast<size_t>(attribute)]);
            // Three bytes to a pixel, row by row: with a width of 31, (1, 1) starts at (31 + 1) *
            // 3 = 96.
            const size_t at = (static_cast<size_t>(y) * kPictureWidth + x) * 3;
            ASSERT_EQ((std::array<uint8_t, 3>{icon[at], icon[at + 1], icon[at + 2]}), seen) << x << "," << y;
        }
    }
}

TEST_F(StartUp, DrawsTheGridAndItsLabels) {
    for (const Point p :
         {Point{24, 36}, Point{312, 36}, Point{24, 288}, Point{313, 288}, Point{57, 100}, Point{100, 64}}) {
        EXPECT_EQ(run_->pixel(p.x, p.y), 8) << p.x << "," << p.y;
    }
    // Just past the lower corners: x 313 and y 288 are the last that carry the grid.
    EXPECT_EQ(run_->pixel(314, 288), 0);
    EXPECT_EQ(run_->pixel(24, 289), 0);
    // " 1" beside row 1 and above column 1: the digit stands one character right of the point.
    EXPECT_GE(extent(*run_, 1, 0, 20, 46, 53).left, 7);
    EXPECT_LE(extent(*run_, 1, 0, 20, 46, 53).right, 12);
    EXPECT_GE(extent(*run_, 1, 30, 50, 18, 25).left, 37);
    EXPECT_LE(extent(*run_, 1, 30, 50, 18, 25).right, 42);
}

TEST_F(StartUp, LaysOutTheHelpPanelTheExitHintAndTheLegendText) {
    EXPECT_EQ(run_->pixel(340, 0), 2);
    EXPECT_EQ(run_->pixel(625, 349), 2);
    EXPECT_EQ(run_->pixel(350, 3), 7);
    EXPECT_EQ(run_->pixel(615, 347), 7);

    // Line 31, "       более 100 очков ── плохо.", at y 311: seven blanks, then 25 characters.
    const Extent last_help = extent(*run_, 8, 340, 625, 308, 315);
    // Pen points stand 6 apart from x 360, and a character covers 2 pixels left to 3 right of its
    // own. The eighth character has its pen at 402, so ink starts within 400 to 405; the last of
    // the 32 has it at 546, so ink ends within 544 to 549.
    EXPECT_GE(last_help.left, 360 + 7 * 6 - 2);
    EXPECT_LE(last_help.left, 360 + 7 * 6 + 3);
    EXPECT_GE(last_help.right, 360 + 31 * 6 - 2);
    EXPECT_LE(last_help.right, 360 + 31 * 6 + 3);

    // The exit hint's first line at (380, 321), with a blank at each end of its 37 characters.
    const Extent hint = extent(*run_, 4, 340, 625, 318, 325);
    // The blanks leave characters 1 to 35, counted from 0, to show: pens at 386 and 590, hence ink
    // between 384 and 593.
    EXPECT_GE(hint.left, 380 + 6 - 2);
    EXPECT_LE(hint.right, 380 + 35 * 6 + 3);

    // "-приемник", 14 blanks, "-объект" at (67, 325).
    EXPECT_EQ(extent(*run_, 1, 60, 250, 322, 329).left, 67 - 2);
    // The band holds just the 14 blanks. The first name's last pen is at 115 and its cell ends at
    // 118; the second name's first pen is at 205 and its cell starts at 203, which leaves 119 to
    // 202.
    const Extent gap = extent(*run_, 1, 67 + 8 * 6 + 4, 67 + 23 * 6 - 3, 320, 330);
    EXPECT_EQ(gap.left, -1);
    EXPECT_LE(extent(*run_, 1, 60, 250, 322, 329).right, 67 + 29 * 6 + 3);
}

TEST_F(StartUp, SetsUpBothPointersAndThePlayPointer) {
    const GameState& s = run_->state();
    EXPECT_EQ(s.game_mouse_settings, (MouseSettings{16016, 80050, 52310, 76284, 48024}));
    EXPECT_EQ(s.dialog_mouse_settings, (MouseSettings{32032, 640008, 32330, 16008, 48024}));
    // A pointer is 32 words: 16 rows of screen mask, then 16 rows of the pointer's own bits, so
    // word 16 + r belongs to row r.
    for (int w = 0; w < 16; ++w) {
        EXPECT_EQ(s.game_pointer[w], 0xFFFF);
        EXPECT_EQ(s.dialog_pointer[w], 0xFFFF);
    }
    EXPECT_EQ(s.game_pointer[16], 0);
    EXPECT_EQ(s.game_pointer[24], 0xFFFE);
    EXPECT_EQ(s.game_pointer[29], 0x07C0);
    EXPECT_EQ(s.dialog_pointer[17], 0x8210);
    EXPECT_EQ(s.dialog_pointer[29], 0x0086);
    EXPECT_EQ(s.dialog_pointer[30], 0);

    const MouseDriver& mouse = run_->platform().mouse;
    // Of the two pointers, the driver must hold the game's once start-up is over.
    EXPECT_EQ(mouse.shape(), s.game_pointer);
    EXPECT_EQ(mouse.hot_x(), 8);
    EXPECT_EQ(mouse.hot_y(), 8);
    EXPECT_EQ(mouse.min_x(), 26);
    EXPECT_EQ(mouse.max_x(), 310);
    EXPECT_EQ(mouse.min_y(), 38);
    EXPECT_EQ(mouse.max_y(), 284);
    EXPECT_EQ(mouse.ratio_x(), 8);
    EXPECT_EQ(mouse.ratio_y(), 16);
    EXPECT_EQ(mouse.x(), 40);
    EXPECT_EQ(mouse.y(), 50);
}

}  // namespace
}  // namespace karven::test
