// Moving the Receiver: typed coordinates, the keypad with its wrap-around, and clicks.
#include <gtest/gtest.h>

#include "tests/game/game_run.h"

namespace karven::test {
namespace {

// At this clock the Receiver starts on cell (5, 5).
const std::string kNoon = "clock 43200\n";

struct KeypadCase {
    const char* key;
    Cell from;
    Cell to;
    // GoogleTest prints the parameter through this, so a failing case shows its key and starting
    // cell.
    friend std::ostream& operator<<(std::ostream& os, const KeypadCase& c) {
        return os << c.key << " from " << c.from.column << "," << c.from.row;
    }
};

class Keypad : public ::testing::TestWithParam<KeypadCase> {};

// The cell's code is typed first to put the Receiver on the starting cell, then the one key under
// test is pressed. Both the logical cell and the cell of the drawn picture must follow.
TEST_P(Keypad, StepsOneCellAndWrapsEachCoordinateOnItsOwn) {
    const KeypadCase& c = GetParam();
    const int column = static_cast<int>(c.from.column);
    const int row = static_cast<int>(c.from.row);
    GameRun run(kNoon + type_cell(column, row) + keys({c.key}));
    run.run();
    EXPECT_EQ(run.state().receiver, c.to);
    EXPECT_EQ(run.state().picture_cell, c.to);
    const Point now = cell_origin(static_cast<int>(c.to.column), static_cast<int>(c.to.row));
    const Point before = cell_origin(column, row);
    // The top-left pixel reads 10 under the Receiver's picture and 0 on the empty cell, so a
    // picture left behind fails too. This works only while from and to differ, as they do in each
    // case here.
    EXPECT_EQ(run.pixel(now.x, now.y), 10);
    EXPECT_EQ(run.pixel(before.x, before.y), 0);
}

// A step off one edge comes back at the opposite one: Home from (1, 5) takes column 1 round to 9,
// but row 5 just to 4.
INSTANTIATE_TEST_SUITE_P(EveryKeyAndEdge, Keypad,
                         ::testing::Values(KeypadCase{"Right", {5, 5}, {6, 5}}, KeypadCase{"Left", {5, 5}, {4, 5}},
                                           KeypadCase{"Down", {5, 5}, {5, 6}}, KeypadCase{"Up", {5, 5}, {5, 4}},
                                           KeypadCase{"Home", {5, 5}, {4, 4}}, KeypadCase{"PgUp", {5, 5}, {6, 4}},
                                           KeypadCase{"End", {5, 5}, {4, 6}}, KeypadCase{"PgDn", {5, 5}, {6, 6}},
                                           KeypadCase{"Right", {9, 5}, {1, 5}}, KeypadCase{"Left", {1, 5}, {9, 5}},
                                           KeypadCase{"Up", {5, 1}, {5, 9}}, KeypadCase{"Down", {5, 9}, {5, 1}},
                                           KeypadCase{"Home", {1, 1}, {9, 9}}, KeypadCase{"PgUp", {9, 1}, {1, 9}},
                                           KeypadCase{"End", {1, 9}, {9, 1}}, KeypadCase{"PgDn", {9, 9}, {1, 1}},
                                           KeypadCase{"Home", {1, 5}, {9, 4}}, KeypadCase{"PgDn", {3, 9}, {4, 1}}));

struct TypedCase {
    std::vector<std::string> keys;
    Cell receiver;
    int digit_count;
    // The cell the picture is drawn on; it lags behind receiver while a typed row waits for its
    // column.
    Cell picture;
};

TEST(TypedCoordinates, RowDigitFirstAndOnlyAPairMoves) {
    // In "3", "0" the zero ends the pair without a column: receiver keeps row 3, the picture stays
    // on (5, 5), and the next digit is a row again. F1 and Ins, unlike "x", leave a pending digit
    // alone.
    const TypedCase cases[] = {
        {{"3", "2"}, {2, 3}, 0, {2, 3}},
        {{"3"}, {5, 3}, 1, {5, 5}},            // the row waits for its column
        {{"3", "x", "2"}, {5, 2}, 1, {5, 5}},  // "x" cancels; "2" starts a new pair
        {{"0"}, {5, 5}, 0, {5, 5}},
        {{"3", "0"}, {5, 3}, 0, {5, 5}},
        {{"3", "0", "2", "4"}, {4, 2}, 0, {4, 2}},
        {{"3", "Up"}, {5, 2}, 1, {5, 2}},  // a step from the typed row, the digit still pending
        {{"F1", "3", "Ins", "6"}, {6, 3}, 0, {6, 3}},
    };
    for (const TypedCase& c : cases) {
        GameRun run(kNoon + keys(c.keys));
        run.run();
        const std::string name = ::testing::PrintToString(c.keys);
        EXPECT_EQ(run.state().receiver, c.receiver) << name;
        EXPECT_EQ(run.state().digit_count, c.digit_count) << name;
        EXPECT_EQ(run.state().picture_cell, c.picture) << name;
        const Point p = cell_origin(static_cast<int>(c.picture.column), static_cast<int>(c.picture.row));
        EXPECT_EQ(run.pixel(p.x, p.y), 10) << name;
        EXPECT_EQ(run.state().score, 0) << name;
    }
}

// A row digit typed but not yet paired is dropped by a fix, by Enter where the picture stands or
// by a click on the cell clicked.
TEST(Fix, WithARowDigitPendingDropsTheDigitAndFixesWhereItIsAsked) {
    struct Case {
        std::string script;
        Cell cell;
        std::string text_line;
        int score;
    };
    // Enter fixes at the picture on (5, 5), although the typed 3 had already changed the row in
    // receiver. Nothing is in line there, so the cost doubles from 1 to 2 before it is charged.
    // The click at (70, 70) falls in column 2, row 2, which bears 3 and costs 1.
    const Case cases[] = {
        {kNoon + keys({"3", "Enter"}), {5, 5}, "(55) - 0    ", 2},
        {kNoon + keys({"3", "x", "Enter"}), {5, 5}, "(55) - 0    ", 2},
        {kNoon + keys({"3"}) + "wait 0.3\nclick left 70 70\n", {2, 2}, "(22) - 3    ", 1},
    };
    for (const Case& c : cases) {
        GameRun run(c.script);
        run.run();
        EXPECT_EQ(run.state().receiver, c.cell) << c.script;
        EXPECT_EQ(run.state().picture_cell, c.cell) << c.script;
        EXPECT_EQ(run.state().digit_count, 0) << c.script;
        EXPECT_EQ(run.state().text_line, c.text_line) << c.script;
        EXPECT_EQ(run.state().score, c.score) << c.script;
    }
}

struct ClickCase {
    int x;
    int y;
    Cell cell;
};

// The first and last points use y 38 and 284, the ends of the play pointer's range, so they are
// the outermost rows a player can click.
TEST(Click, MovesTheReceiverToTheClickedCellAndFixesThere) {
    // x 26-57 is column 1, 58-89 column 2; y 37-64 is row 1, 65-92 row 2.
    const ClickCase cases[] = {
        {26, 38, {1, 1}}, {57, 64, {1, 1}}, {58, 65, {2, 2}}, {100, 80, {3, 2}}, {310, 284, {9, 9}}};
    for (const ClickCase& c : cases) {
        GameRun run(kNoon + "wait 0.5\nclick left " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
        run.run();
        EXPECT_EQ(run.state().receiver, c.cell) << c.x << "," << c.y;
        EXPECT_EQ(run.state().picture_cell, c.cell) << c.x << "," << c.y;
        // Each of these cells has a Transmitter in line, so its first fix costs 1; a cell bearing
        // nothing would charge 2.
        EXPECT_EQ(run.state().score, 1) << c.x << "," << c.y;  // one fix, not one per look at the button
    }
}

TEST(Click, OfBothButtonsDoesNothing) {
    // No wait separates the two presses, because a read that found the left button down alone
    // would count as a click and fix.
    GameRun run(kNoon + "wait 0.5\nmove 100 100\ndown left\ndown right\nwait 0.3\nup left\nup right\n");
    bool both_seen = false;
    // Value 3 is both buttons at once. Without this check the test would also pass if the presses
    // never reached the game.
    run.watch = [&](GameRun& r, uint64_t) { both_seen = both_seen || r.state().mouse_button == 3; };
    run.run();
    EXPECT_TRUE(both_seen);
    EXPECT_EQ(run.state().receiver, (Cell{5, 5}));
    EXPECT_EQ(run.state().score, 0);
}

TEST(Click, OffTheFieldIsIgnored) {
    // Only possible when the play pointer's range is not in force: widen it behind the game's back.
    GameRun run(kNoon + "wait 2\n");
    bool click_seen = false;
    run.watch = [&](GameRun& r, uint64_t elapsed_ms) {
        // Checked ahead of the press below, so it turns true at a later read, once the game itself
        // has taken in the button.
        click_seen = click_seen || r.state().mouse_button == 1;
        MouseDriver& mouse = r.platform().mouse;
        if (elapsed_ms == 500) {
            // The range has to be widened before the move: y 20 lies above row 1, which starts at
            // y 37, and outside the play range.
            mouse.set_y_range(0, 349);
            mouse.host_move_to(100, 20);
            mouse.host_buttons(1);
        }
        if (elapsed_ms == 800) mouse.host_buttons(0);
    };
    run.run();
    EXPECT_TRUE(click_seen);
    EXPECT_EQ(run.state().receiver, (Cell{5, 5}));
    EXPECT_EQ(run.state().picture_cell, (Cell{5, 5}));
    EXPECT_EQ(run.state().score, 0);
    const Point p = cell_origin(5, 5);
    EXPECT_EQ(run.pixel(p.x, p.y), 10);
}

}  // namespace
}  // namespace karven::test
