// One run of the whole game through the headless host, from a script's text, with the game's
// state and screen open to the test during and after the run.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/platform.h"

namespace karven {

inline void PrintTo(const Cell& cell, std::ostream* os) { *os << "(" << cell.column << "," << cell.row << ")"; }

}  // namespace karven

namespace karven::test {

// The game's variables and screen at one moment of a run.
struct Snapshot {
    uint64_t elapsed_ms = 0;
    GameState state;
    std::vector<uint8_t> pixels;
    int pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * 640 + x]; }
};

class GameRun {
public:
    // script: the text of a headless script; a refused script fails the test at once.
    explicit GameRun(const std::string& script);
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Called after every device read, with the elapsed virtual time in ms.
    std::function<void(GameRun&, uint64_t)> watch;
    // Keeps a snapshot at the first device read at or after elapsed_ms (call before run()).
    void snapshot_at(uint64_t elapsed_ms) { snapshot_times_.push_back(elapsed_ms); }

    // The exit code of the game when it ended by itself, else the host's stop status (3 when
    // the game was still playing 10 virtual seconds after the script).
    int run();

    const GameState& state() const { return game_.state(); }
    const Screen& screen() const { return platform_.screen; }
    Platform& platform() { return platform_; }
    int pixel(int x, int y) const { return platform_.screen.get_pixel({x, y}); }
    uint64_t elapsed_ms() const { return host_.elapsed_ms(); }
    uint64_t beeps() const { return host_.beeps(); }
    const std::vector<Snapshot>& snapshots() const { return snapshots_; }
    Snapshot snapshot() const;

private:
    explicit GameRun(const Script& script);
    void on_read();

    HeadlessHost host_;
    Platform platform_;
    Game game_;
    std::vector<uint64_t> snapshot_times_;
    std::vector<Snapshot> snapshots_;
};

// Script lines for key presses 0.3 s apart, each preceded by its wait.
std::string keys(const std::vector<std::string>& names);
// Script lines that type a cell's code, row digit first.
std::string type_cell(int column, int row);
// The top-left pixel of a 31 x 27 picture on cell (column, row).
Point cell_origin(int column, int row);

}  // namespace karven::test
