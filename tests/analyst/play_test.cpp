// The field dealt from a start time, against the game's own deal; and games played by the
// strategies under the rules of the Score.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analyst/end_game.h"
#include "analyst/play.h"
#include "analyst/strategy.h"
#include "platform/kit/seconds.h"
#include "tests/game/game_run.h"
#include "tests/support/dealt_field.h"

namespace karven::analyst {
namespace {

TEST(Deal, IsTheFieldTheGameDeals) {
    for (const char* clock : {"0", "0.01", "58", "43200", "50000.37", "86399.99"}) {
        SCOPED_TRACE(clock);
        test::GameRun run(std::string("clock ") + clock + "\n");
        run.run();
        uint32_t hundredths = 0;
        ASSERT_EQ(read_time_of_day(clock, hundredths), SecondsText::Ok);
        const Field field = dealt_field(hundredths);
        for (int i = 0; i < kTransmitters; ++i) {
            const Cell t = run.state().transmitters[i];
            EXPECT_EQ(field[i], cell_at(static_cast<int>(t.column), static_cast<int>(t.row)));
        }
    }
}

// At noon the Transmitters stand on 41, 31, 13, 94 and 32.
TEST(Play, ChargesAsTheGameDoes) {
    const Field noon = dealt_field(4'320'000);
    const std::vector<int> codes = {12, 25, 26, 15, 13, 13, 41, 31, 94, 32};
    size_t next = 0;
    const PlayedGame game = play(noon, [&](const Position&) { return cell_of_code(codes[next++]); });
    std::vector<int> charged;
    std::vector<FixResult> results;
    for (const Fix& fix : game.fixes) {
        charged.push_back(fix.charged);
        results.push_back(fix.result);
    }
    using R = FixResult;
    EXPECT_EQ(charged, (std::vector<int>{1, 2, 4, 4, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(results, (std::vector<R>{R::Bearing, R::Bearing, R::Bearing, R::Bearing, R::Found, R::Again, R::Found,
                                       R::Found, R::Found, R::Found}));
    EXPECT_EQ(game.score, 11);
    EXPECT_TRUE(game.won);
}

TEST(Play, EndsAtTheLimit) {
    // Cell 25 bears nothing at noon: each fix there doubles the cost, 2 + 4 + ... + 512 = 1022.
    const PlayedGame game = play(dealt_field(4'320'000), [](const Position&) { return cell_of_code(25); });
    EXPECT_EQ(game.fixes.size(), 9u);
    EXPECT_EQ(game.score, 1022);
    EXPECT_FALSE(game.won);
}

// The strategies fix only open cells, and the analyst wins every game well below the limit.
TEST(Strategy, PlaysOnlyOpenCellsToTheEnd) {
    for (uint32_t clock : {0u, 5'800u, 4'320'000u, 8'639'999u}) {
        SCOPED_TRACE(clock);
        for (bool analyst : {true, false}) {
            const PlayedGame game = play(dealt_field(clock), [&](const Position& p) {
                const Analysis a = analyse(p);
                const int cell = analyst ? analyst_choice(p, a) : obvious_choice(p, a);
                EXPECT_TRUE(open_cells(p).has(cell));
                return cell;
            });
            EXPECT_TRUE(game.won);
            if (analyst) {
                EXPECT_LT(game.score, 40);
            }
        }
    }
}

}  // namespace
// Near the end the search always answers, with an open cell whose fix tells placements apart;
// with two placements left, a cell that one of them holds, so a find may end it for free.
TEST(Strategy, EndGameFixesTellPlacementsApart) {
    int searched = 0;
    for (uint32_t clock : {0u, 5'800u, 4'320'000u, 6'000'000u, 8'639'999u}) {
        SCOPED_TRACE(clock);
        play(dealt_field(clock), [&](const Position& p) {
            const Analysis a = analyse(p);
            if (a.placements >= 2 && a.placements <= 12) {
                const int cell = end_game_choice(p, a);
                ++searched;
                EXPECT_GE(cell, 0);
                if (cell < 0) return analyst_choice(p, a);
                EXPECT_TRUE(open_cells(p).has(cell));
                EXPECT_EQ(std::count(a.outcomes[cell].begin(), a.outcomes[cell].end(), a.placements), 0);
                if (a.placements == 2) {
                    EXPECT_EQ(a.here[cell], 1u);
                }
            }
            return analyst_choice(p, a);
        });
    }
    EXPECT_GT(searched, 5);
}

}  // namespace karven::analyst
