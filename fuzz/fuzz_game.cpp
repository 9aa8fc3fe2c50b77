// Whole games played from fuzzed scripts: every accepted script runs the program to its end on
// the headless host, filmed as a movie. Ending by itself (0), at the time limit (3) or at a screen file that cannot
// be written (4) are correct answers; a crash, a hang, an escaped programming error (70) or
// undefined behaviour is not. Screen files and the movie go only to a scratch folder of this
// process.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_files.h"
#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/platform.h"

namespace {

using karven::fuzz::require;

// A run costs about its virtual time, one device read a millisecond, and a screen file the time
// of its encoding: scripts longer than this, or with more screen files, pass.
constexpr uint64_t kMaxScriptMs = 120'000;
constexpr int kMaxScreenFiles = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    karven::Script script;
    std::string error;
    if (!karven::parse_script(text, script, error) || script.end_ms > kMaxScriptMs) return 0;
    int screen_files = 0;
    for (karven::ScriptEvent& event : script.events) {
        if (event.kind != karven::ScriptEventKind::Screen) continue;
        if (++screen_files > kMaxScreenFiles) return 0;
        std::string& path = script.paths[event.path];
        path = karven::fuzz::tamed_screen_file(path, "game");
    }
    const karven::MovieRequest movie{karven::fuzz::scratch_folder("game") + "/movie.gif", 1};
    const int status =
        karven::run_headless(script, [](karven::Platform& platform) { return karven::Game(platform).run(); }, movie);
    require(status == 0 || status == karven::kExitTimeLimit || status == karven::kExitScreenFile,
            "a game from a script ended with a status other than 0, 3 or 4");
    return 0;
}
