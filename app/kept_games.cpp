/*
 * Copies the recording of a session into a dated file of its own, and later lists such files by
 * replaying each. The two halves share the file name: keep_game builds it from the local time,
 * print_history reads date and time back from it by position, and is_kept_name tells such names
 * apart, so a new layout must change all three. Scores are not stored beside the recording; the
 * listing gets them from the replay function it is handed.
 */
#include "app/kept_games.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/kit/exit_status.h"
#include "platform/kit/files.h"
#include "platform/kit/local_time.h"
#include "platform/kit/quoting.h"

namespace karven {
namespace {

// YYYY-MM-DD-HHMMSS.txt, or with -N before .txt.
bool is_kept_name(const std::string& name) {
    // 21 is the 17 characters of the stamp plus .txt. Testing the length first keeps the loop's
    // indexes inside the name.
    if (name.size() < 21 || !name.ends_with(".txt")) return false;
    for (size_t i = 0; i < 17; ++i) {
        const bool dash = i == 4 || i == 7 || i == 10;
        if (dash ? name[i] != '-' : (name[i] < '0' || name[i] > '9')) return false;
    }
    return true;
}

// The remainder is padded to two digits: 4325007 gives 43250.07.
std::string day_text(uint32_t hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%02u", static_cast<unsigned>(hundredths / 100),
                  static_cast<unsigned>(hundredths % 100));
    return text;
}

}  // namespace

bool keep_game(const std::string& folder, const std::string& session_path, std::time_t now, std::string& reason) {
    std::ifstream in(session_path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The iterators read the stream's buffer and leave its state alone, so this catches a file
    // that could not be opened.
    if (!in.good() && !in.eof()) {
        reason = "cannot read the recording " + quoted_path(session_path);
        return false;
    }
    // The session goes on at the exit question: the copy ends there, so that its replay, given
    // the time to show the game's end, ends as a finished script does.
    if (!bytes.empty() && bytes.back() != '\n') bytes.push_back('\n');
    static constexpr char kEnd[] = "wait 5\nend\n# the game ended\n";
    // sizeof counts the closing null character, which must not get into the script.
    bytes.insert(bytes.end(), kEnd, kEnd + sizeof kEnd - 1);
    const std::tm local = local_time(now);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    std::string path = folder + "/" + stamp + ".txt";
    std::error_code error;
    // With an error code exists returns false on failure instead of throwing, so the loop then
    // ends and the write reports the trouble.
    for (int n = 2; std::filesystem::exists(path, error); ++n)
        path = folder + "/" + stamp + "-" + std::to_string(n) + ".txt";
    return write_whole_file(path, bytes, reason);
}

int print_history(const std::string& folder, const ReplayKept& replay) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives no entries here, and the listing says that no games are
    // kept.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (is_kept_name(name)) names.push_back(name);
    }
    // The stamp runs from year to second in padded digits, so text order is time order.
    std::sort(names.begin(), names.end());
    int games = 0;
    long score_sum = 0;
    long analyst_sum = 0;
    int best = 0;
    int analyst_best = 0;
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        KeptGame game;
        std::string why;
        if (!replay(path, game, why)) {
            std::fprintf(stderr, "karven: %s is no kept game (%s): skipped\n", quoted_path(path).c_str(), why.c_str());
            continue;
        }
        if (games == 0) std::printf("date        time      start     score  fixes  analyst\n");
        std::printf("%.10s  %.2s:%.2s:%.2s  %8s  %5d  %5d  %7d\n", name.c_str(), name.c_str() + 11, name.c_str() + 13,
                    name.c_str() + 15, day_text(game.start_hundredths).c_str(), game.score, game.fixes, game.analyst);
        // The lower Score is the better one; the first game sets the value that later ones are
        // compared with.
        best = games == 0 ? game.score : std::min(best, game.score);
        analyst_best = games == 0 ? game.analyst : std::min(analyst_best, game.analyst);
        score_sum += game.score;
        analyst_sum += game.analyst;
        ++games;
    }
    if (games == 0) {
        std::printf("no games kept in %s\n", folder.c_str());
    } else {
        std::printf("%d game%s: mean score %.2f, best %d; the analyst's mean %.2f, best %d\n", games,
                    games == 1 ? "" : "s", static_cast<double>(score_sum) / games, best,
                    static_cast<double>(analyst_sum) / games, analyst_best);
    }
    if (standard_output_written()) return kExitEnded;
    std::fputs("karven: cannot write to standard output\n", stderr);
    return kExitOutputFailed;
}

}  // namespace karven
