// Fixes: bearings and their costs, finds, a won game, the next game and the 1000-point limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "tests/game/game_run.h"

namespace karven::test {
namespace {

// At this clock the Receiver starts on (5, 5), where nothing is in line, and the Transmitters
// stand on (1,4), (1,3), (3,1), (4,9) and (2,3). Counts of row 1: 3 2 T 4 1 1 1 1 1; row 2:
// 3 3 3 2 0 0 0 0 0; row 5: 2 2 2 2 0 0 1 1 0.
const std::string kNoon = "clock 43200\n";

std::string fix_at(int column, int row) { return type_cell(column, row) + keys({"Enter"}); }

struct Charge {
    float score;
    int16_t count;
    std::string top_line;
    friend bool operator==(const Charge&, const Charge&) = default;
};

TEST(Bearing, CostDoublesWithEveryFixThatBearsNothing) {
    GameRun run(kNoon + fix_at(2, 1) + fix_at(5, 2) + fix_at(6, 2) + fix_at(5, 1));
    std::vector<Charge> charges;
    run.watch = [&](GameRun& r, uint64_t) {
        const GameState& s = r.state();
        if (charges.empty() ? s.score != 0 : s.score != charges.back().score) {
            charges.push_back({s.score, s.bearing_count, s.text_line});
        }
    };
    run.run();
    const std::vector<Charge> expected = {
        {1, 2, "(12) - 2    "}, {3, 0, "(25) - 0    "}, {7, 0, "(26) - 0    "}, {11, 1, "(15) - 1    "}};
    EXPECT_EQ(charges, expected);
    EXPECT_EQ(run.state().fix_cost, 4);
}

struct LinesCase {
    Cell cell;
    const char* away;  // the key that takes the Receiver picture off the marks
    std::vector<Point> dotted;
    std::vector<Point> gaps;
};

TEST(Bearing, DrawsFourDottedLinesThroughTheCellFromEdgeToEdge) {
    const LinesCase cases[] = {
        // Vertical at x 42 from y 37, horizontal at y 51 from x 25, in the mask's 1100 rhythm;
        // the rising diagonal of the corner cell crosses only that cell, from (26, 63).
        {{1, 1},
         "Down",
         {{42, 37}, {42, 38}, {42, 41}, {42, 277}, {25, 51}, {26, 51}, {305, 51}, {26, 63}, {26, 37}},
         {{42, 39}, {42, 40}, {27, 51}, {28, 51}}},
        {{9, 1}, "Down", {{298, 37}, {282, 37}, {26, 287}}, {}},
        {{5, 5}, "Right", {{170, 37}, {25, 163}, {26, 37}, {26, 287}}, {}},
    };
    for (const LinesCase& c : cases) {
        const int column = static_cast<int>(c.cell.column);
        const int row = static_cast<int>(c.cell.row);
        GameRun run(kNoon + fix_at(column, row) + keys({c.away}));
        run.run();
        for (const Point p : c.dotted)
            EXPECT_EQ(run.pixel(p.x, p.y), 5) << column << row << " at " << p.x << "," << p.y;
        for (const Point p : c.gaps) EXPECT_EQ(run.pixel(p.x, p.y), 0) << column << row << " at " << p.x << "," << p.y;
    }
}

TEST(Bearing, TwiceOnOneCellChargesTwice) {
    GameRun run(kNoon + fix_at(2, 1) + keys({"Enter"}));
    run.run();
    EXPECT_EQ(run.state().score, 2);
    EXPECT_EQ(run.state().fix_cost, 1);
}

bool same_top_line(const Snapshot& a, const Snapshot& b) {
    for (int y = 0; y <= 15; ++y) {
        for (int x = 0; x <= 330; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
        }
    }
    return true;
}

TEST(Find, IsFreeKeepsTheTopLineAndAFoundTransmitterStillCounts) {
    // 0.3 s: a bearing on (5, 5); 1.2 s: the find on (1, 4); 1.5 s: away; 2.4 s: the same cell
    // again; 3.3 s: a bearing on (5, 4), where only the found Transmitter is in line.
    GameRun run(kNoon + keys({"Enter"}) + fix_at(1, 4) + keys({"Right"}) + fix_at(1, 4) + fix_at(5, 4));
    for (uint64_t at_ms : {1100, 1450, 2300, 2650}) run.snapshot_at(at_ms);
    run.run();
    const std::vector<Snapshot>& shot = run.snapshots();
    ASSERT_EQ(shot.size(), 4U);

    EXPECT_EQ(shot[0].state.score, 2);
    EXPECT_EQ(shot[1].state.found_marks[0], 1);
    EXPECT_EQ(shot[1].state.score, 2);
    EXPECT_EQ(shot[1].state.fix_cost, 2);
    EXPECT_EQ(shot[1].state.text_line, "(55) - 0    ");
    EXPECT_TRUE(same_top_line(shot[0], shot[1]));
    EXPECT_EQ(shot[2].pixel(26, 121), 12 ^ 10);  // the Transmitter's picture under the Receiver's

    EXPECT_EQ(shot[3].pixels, shot[2].pixels);  // the second fix there changes nothing
    EXPECT_EQ(shot[3].state.score, 2);

    EXPECT_EQ(run.state().bearing_count, 1);
    EXPECT_EQ(run.state().score, 4);
}

TEST(Find, OnTheStartingCellNeedsNoMove) {
    // At this clock the Receiver starts on (4, 5), the fourth Transmitter's cell.
    GameRun run("clock 43200.94\n" + keys({"Enter"}));
    run.run();
    EXPECT_EQ(run.state().transmitters[3], (Cell{4, 5}));
    EXPECT_EQ(run.state().found_marks[3], 1);
    EXPECT_EQ(run.state().score, 0);
    const Point p = cell_origin(4, 5);
    EXPECT_EQ(run.pixel(p.x, p.y), 12 ^ 10);
}

TEST(WonGame, ShowsTheScoreAsksAndStartsAFreshGameOnN) {
    // A bearing on (5, 5) for 2 points, then the five finds; the question from 4.8 s.
    const std::string play = keys({"Enter"}) + fix_at(1, 4) + fix_at(1, 3) + fix_at(3, 1) + fix_at(4, 9) + fix_at(2, 3);
    GameRun run(kNoon + play + "wait 0.5\nkey n\n");
    run.snapshot_at(5100);
    const int status = run.run();
    EXPECT_EQ(status, kExitTimeLimit);  // still playing

    ASSERT_EQ(run.snapshots().size(), 1U);
    const Snapshot& asking = run.snapshots()[0];
    EXPECT_EQ(asking.state.found_marks, (std::array<float, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(run.screen().palette()[15], 12);
    // "Вы набрали 2 очка" (17 characters) at (13, 7) in the grid's colour.
    int right = -1;
    for (int y = 4; y <= 11; ++y) {
        for (int x = 0; x < 180; ++x) right = asking.pixel(x, y) == 8 ? std::max(right, x) : right;
    }
    EXPECT_GE(right, 13 + 16 * 6 - 2);
    EXPECT_LE(right, 13 + 16 * 6 + 3);

    const GameState& s = run.state();
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.fix_cost, 1);
    EXPECT_EQ(s.found_marks, (std::array<float, 5>{}));
    EXPECT_NE(s.transmitters, asking.state.transmitters);
    for (int x = 0; x <= 320; ++x) EXPECT_EQ(run.pixel(x, 7), 0) << x;  // the result line is gone
    EXPECT_EQ(run.pixel(28, 312), 10);
    EXPECT_EQ(run.pixel(164, 312), 12);
}

// Fixes alternating between (5, 5), which bears nothing, and (4, 5), which bears 2: 'z' and 'n'.
std::string fixes(const std::string& pattern) {
    std::vector<std::string> typed;
    bool on_zero = true;
    for (const char f : pattern) {
        if ((f == 'n') == on_zero) typed.push_back(on_zero ? "Left" : "Right");
        on_zero = f == 'z';
        typed.push_back("Enter");
    }
    return keys(typed);
}

TEST(Limit, AScoreOf999PlaysOn) {
    // 1 + 2 + 4 + 8 + 8 + 16 + 32 + 32 + 64 + 64 + 128 + 128 + 256 + 256
    GameRun run(kNoon + fixes("nzzznzznznznzn"));
    EXPECT_EQ(run.run(), kExitTimeLimit);
    EXPECT_EQ(run.state().score, 999);
    EXPECT_EQ(run.beeps(), 0U);
    EXPECT_FALSE(run.screen().is_text_mode());
}

TEST(Limit, AScoreOf1000EndsWithTheReprimandTheBellAndAWait) {
    // 2 + 2 + 4 + 8 + 8 + 16 + 32 + 32 + 64 + 64 + 128 + 128 + 256 + 256
    GameRun run(kNoon + fixes("znzznzznznznzn"));
    uint64_t reprimand_ms = 0;
    std::vector<uint8_t> top_line;
    run.watch = [&](GameRun& r, uint64_t elapsed_ms) {
        if (reprimand_ms == 0 && r.state().text_line == r.state().texts.reprimand) {
            reprimand_ms = elapsed_ms;
            for (int x = 0; x <= 330; ++x) top_line.push_back(static_cast<uint8_t>(r.pixel(x, 0)));
        }
    };
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(run.state().score, 1000);
    EXPECT_EQ(run.beeps(), 1U);
    EXPECT_TRUE(run.screen().is_text_mode());
    ASSERT_GT(reprimand_ms, 0U);
    // Its box in colour 3 from x 9 - 6 to beyond the text, which runs 34 characters of 12 pixels.
    ASSERT_EQ(top_line.size(), 331U);
    EXPECT_EQ(top_line[2], 0);
    EXPECT_EQ(top_line[3], 3);
    EXPECT_EQ(top_line[330], 3);
    // Four seconds' wait, then up to four on the closing screen.
    EXPECT_GT(run.elapsed_ms() - reprimand_ms, 8000U);
    EXPECT_LT(run.elapsed_ms() - reprimand_ms, 8100U);
}

}  // namespace
}  // namespace karven::test
