// The games the window keeps: each finished game's recording (the session's input from the
// program's start to that game's end, a script that replays it) as a file of its own in the
// games folder; and their list, for karven --history.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace karven {

// Copies the session's recording so far (written line by line at session_path) whole, at once,
// into a new file of folder named for the local time now: YYYY-MM-DD-HHMMSS.txt, with -2, -3,
// ... after it when that is taken, ending with a wait and end, so that karven --headless of it
// ends with status 0. False with the reason when it cannot.
bool keep_game(const std::string& folder, const std::string& session_path, std::time_t now, std::string& reason);

struct KeptGame {
    uint32_t start_hundredths = 0;  // the time of day the session started at
    int score = 0;
    int fixes = 0;
    int analyst = 0;  // the analyst's Score on the same field
};

// Replays a kept game's file: false, with why, for a file that is no kept game.
using ReplayKept = std::function<bool(const std::string& path, KeptGame& game, std::string& why)>;

// Prints the kept games of folder, oldest first: date, time, start, Score, fixes, the analyst's
// Score, then their means and bests. A damaged file is named on standard error and skipped.
// Returns the exit status.
int print_history(const std::string& folder, const ReplayKept& replay);

}  // namespace karven
