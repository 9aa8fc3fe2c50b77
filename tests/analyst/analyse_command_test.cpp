// karven --analyse and --analyst as a user runs them: the counts printed for the games of the
// golden replays against a plain count over all placements, and the analyst's recordings
// replayed through the program to the Score the analyst printed.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analyst/position.h"
#include "app/kept_games.h"
#include "tests/support/command_run.h"
#include "tests/support/scratch_folder.h"

namespace karven::analyst {
namespace {

struct FixLine {
    int cell = 0;
    std::string result;  // found, again, or the bearing's count
    int count = 0;
    unsigned long long placements = 0, here = 0, best_here = 0;
    int best = 0;
};

struct GameLines {
    std::vector<FixLine> fixes;
    std::string end;  // the game line
};

class AnalyseCommand : public ::testing::Test {
protected:
    // Runs karven with the arguments in the test's folder, after the shell words of before (an
    // environment); standard output goes to out, standard error to err.
    int karven(const std::string& arguments, const std::string& before = "") {
        return karven::testing::run_in_folder(folder_, KARVEN_EXECUTABLE, arguments, before);
    }
    std::vector<GameLines> games() const {
        std::ifstream out(folder_ / "out");
        std::vector<GameLines> games(1);
        std::string line;
        while (std::getline(out, line)) {
            std::istringstream words(line);
            std::string first, skip;
            words >> first;
            if (first == "game") {
                games.back().end = line;
                games.emplace_back();
                continue;
            }
            EXPECT_EQ(first, "fix") << line;
            FixLine f;
            int code = 0, best = 0, number = 0;
            words >> number >> skip >> code >> skip >> f.result;
            if (f.result == "bearing") words >> f.count;
            words >> skip >> skip >> skip >> f.placements >> skip >> f.here >> skip >> best >> skip >> f.best_here;
            EXPECT_TRUE(words && words.eof()) << line;
            EXPECT_EQ(number, static_cast<int>(games.back().fixes.size()) + 1) << line;
            f.cell = cell_of_code(code);
            f.best = cell_of_code(best);
            games.back().fixes.push_back(f);
        }
        games.pop_back();
        return games;
    }

    karven::testing::ScratchFolder scratch_{"analyse"};
    const std::filesystem::path folder_ = scratch_.path();
};

// Whether the placement agrees with the fix's result.
bool agrees(CellSet placed, const FixLine& fix) {
    if (fix.result != "bearing") return placed.has(fix.cell);
    return !placed.has(fix.cell) && (placed & lines_through(fix.cell)).size() == fix.count;
}

// One pass over all placements for a game: a placement agrees with what was known before fix j
// when it agrees with every fix before j.
void expect_counts(const std::vector<FixLine>& fixes) {
    const size_t n = fixes.size();
    std::vector<unsigned long long> placements(n), here(n), best_here(n);
    CellSet placed;
    const auto count = [&](const auto& self, int from, int left) -> void {
        if (left == 0) {
            for (size_t j = 0; j < n; ++j) {
                ++placements[j];
                here[j] += placed.has(fixes[j].cell);
                best_here[j] += placed.has(fixes[j].best);
                if (!agrees(placed, fixes[j])) break;
            }
            return;
        }
        for (int cell = from; cell <= kCells - left; ++cell) {
            placed.add(cell);
            self(self, cell + 1, left - 1);
            placed.remove(cell);
        }
    };
    count(count, 0, kTransmitters);
    CellSet found;
    CellSet taken;
    for (size_t j = 0; j < n; ++j) {
        SCOPED_TRACE("fix " + std::to_string(j + 1));
        EXPECT_EQ(fixes[j].placements, placements[j]);
        EXPECT_EQ(fixes[j].here, here[j]);
        EXPECT_EQ(fixes[j].best_here, best_here[j]);
        EXPECT_FALSE(found.has(fixes[j].best) || taken.has(fixes[j].best));
        if (fixes[j].result == "bearing") {
            taken.add(fixes[j].cell);
        } else {
            found.add(fixes[j].cell);
        }
    }
}

TEST_F(AnalyseCommand, CountsAgreeWithEveryPlacementOfTheReplaysGames) {
    const struct {
        const char* replay;
        int exit_status;
        std::vector<std::string> ends;
    } cases[] = {
        {"bearings", 0, {"game 1 score 9 fixes 13 analyst 10"}},
        {"limit", 0, {"game 1 score 1000 fixes 14 analyst 16"}},
        {"won_games",
         0,
         {"game 1 score 1 fixes 6 analyst 16", "game 2 score 3 fixes 8 analyst 21",
          "game 3 score 12 fixes 17 analyst 10", "game 4 score 11 fixes 16 analyst 11",
          "game 5 score 21 fixes 26 analyst 9"}},
        {"mouse", 3, {"game 1 unfinished score 10 fixes 6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replay);
        EXPECT_EQ(karven(std::string("--analyse '" KARVEN_SOURCE_DIR "/tests/replays/") + c.replay + ".txt'"),
                  c.exit_status);
        const std::vector<GameLines> games = this->games();
        ASSERT_EQ(games.size(), c.ends.size());
        for (size_t g = 0; g < games.size(); ++g) {
            EXPECT_EQ(games[g].end, c.ends[g]);
            expect_counts(games[g].fixes);
        }
    }
}

TEST_F(AnalyseCommand, AnalystsRecordingReplaysToItsScore) {
    for (const char* clock : {"0", "43200", "86399.99"}) {
        SCOPED_TRACE(clock);
        ASSERT_EQ(karven(std::string("--analyst ") + clock + " --record game.txt"), 0);
        std::vector<GameLines> games = this->games();
        ASSERT_EQ(games.size(), 1u);
        const std::string end = games[0].end;  // game 1 score A fixes F
        ASSERT_EQ(end.rfind("game 1 score ", 0), 0u) << end;
        EXPECT_EQ(karven("--headless game.txt"), 0);
        EXPECT_EQ(karven("--analyse game.txt"), 0);
        games = this->games();
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(games[0].end.substr(0, end.size() + 1), end + " ");
    }
    EXPECT_EQ(karven("--analyst 86400"), 2);
    EXPECT_EQ(karven("--analyst noon"), 2);
    EXPECT_EQ(karven("--analyst 1 --scale 2"), 2);
}

// Games kept in the data folder: listed oldest first with their means and bests; a file that is
// no kept game is named and skipped, and files of other names are left alone.
TEST_F(AnalyseCommand, HistoryListsTheKeptGames) {
    const std::filesystem::path games = folder_ / "data/karven/games";
    std::filesystem::create_directories(games);
    ASSERT_EQ(karven("--analyst 600 --record data/karven/games/2026-12-21-081502.txt"), 0);
    ASSERT_EQ(karven("--analyst 43200 --record data/karven/games/2026-12-20-101500.txt"), 0);
    std::ofstream(games / "2026-12-21-090000.txt") << "clock 43200\nkey\n";
    std::ofstream(games / "2026-12-21-090100.txt") << "clock 43200\nwait 1\n";  // no game ends
    std::ofstream(games / ".session-1.txt") << "garbage\n";
    std::ofstream(games / "notes.txt") << "garbage\n";
    EXPECT_EQ(karven("--history", "XDG_DATA_HOME='" + (folder_ / "data").string() + "'"), 0);
    std::ifstream out(folder_ / "out");
    const std::string listed{std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>()};
    EXPECT_EQ(listed,
              "date        time      start     score  fixes  analyst\n"
              "2026-12-20  10:15:00  43200.00     16     13       16\n"
              "2026-12-21  08:15:02    600.00      9     14        9\n"
              "2 games: mean score 12.50, best 9; the analyst's mean 12.50, best 9\n");
    std::ifstream err(folder_ / "err");
    const std::string said{std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>()};
    EXPECT_NE(said.find("2026-12-21-090000.txt' is no kept game (line 2: "), std::string::npos) << said;
    EXPECT_NE(said.find("2026-12-21-090100.txt' is no kept game (no game ends in it)"), std::string::npos) << said;
    EXPECT_EQ(said.find("notes"), std::string::npos) << said;
    EXPECT_EQ(karven("--history --lang en"), 2);
}

// A game kept twice in one second takes a second name; each copy holds the recording whole.
TEST_F(AnalyseCommand, KeepGameCopiesTheRecordingUnderTheTimeItEnded) {
    std::ofstream(folder_ / "session.txt") << "clock 1\nkey 5\n";
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 11;
    local.tm_mday = 21;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    std::string reason;
    ASSERT_TRUE(keep_game(folder_.string(), (folder_ / "session.txt").string(), when, reason)) << reason;
    ASSERT_TRUE(keep_game(folder_.string(), (folder_ / "session.txt").string(), when, reason)) << reason;
    for (const char* name : {"2026-12-21-090507.txt", "2026-12-21-090507-2.txt"}) {
        std::ifstream kept(folder_ / name);
        const std::string text{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
        EXPECT_EQ(text, "clock 1\nkey 5\nwait 5\nend\n# the game ended\n") << name;
    }
    EXPECT_FALSE(keep_game((folder_ / "missing").string(), (folder_ / "session.txt").string(), when, reason));
}

}  // namespace
}  // namespace karven::analyst
