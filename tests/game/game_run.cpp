/*
 * Runs a headless script through the game and lets a test look in at each device read. The
 * constructor hooks on_read() into the host; a read first takes the snapshots that are due, then
 * calls watch.
 */
#include "tests/game/game_run.h"

#include <gtest/gtest.h>

#include "tests/support/script_events.h"

namespace karven::test {

GameRun::GameRun(const std::string& script) : GameRun(parsed(script)) {}

GameRun::GameRun(const Script& script) : host_(script), platform_(host_, script.mouse_installed), game_(platform_) {
    host_.on_read([this](DeviceRead, const HostView&) { on_read(); });
}

void GameRun::on_read() {
    const uint64_t elapsed = elapsed_ms();  // the time of this read
    for (uint64_t& at : snapshot_times_) {
        if (at > elapsed) continue;
        snapshots_.push_back(snapshot());
        // A time already served can't come due again, so one request gives one snapshot.
        at = UINT64_MAX;
    }
    if (watch) watch(*this, elapsed);
}

Snapshot GameRun::snapshot() const { return {elapsed_ms(), game_.state(), platform_.screen.pixels()}; }

int GameRun::run() {
    try {
        return game_.run();
    } catch (const HostStop& stop) {
        return stop.exit_status;
    }
}

std::string keys(const std::vector<std::string>& names) {
    std::string lines;
    for (const std::string& name : names) lines += "wait 0.3\nkey " + name + "\n";
    return lines;
}

std::string type_cell(int column, int row) { return keys({std::to_string(row), std::to_string(column)}); }

// Cells are 32 by 28 pixels; cell (1, 1) gives (26, 37).
Point cell_origin(int column, int row) { return {32 * column - 6, 28 * row + 9}; }

}  // namespace karven::test
