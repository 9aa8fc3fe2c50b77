// Whole games played from fuzzed scripts: every accepted script runs the program on the headless
// host, filmed as a movie streamed to its file, for at most a budget of device reads. Ending by
// itself (0), at the time limit or the budget (3) or at a screen file that cannot be written (4)
// are correct answers; a crash, a hang, an escaped programming error (70), undefined behaviour
// or a movie that holds more than the frame it is making is not. Screen files and the movie go
// only to a scratch folder of this process.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_files.h"
#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/screen_files.h"
#include "platform/headless/script.h"
#include "platform/kit/files.h"
#include "platform/kit/movie.h"
#include "platform/kit/run_caught.h"
#include "platform/platform.h"

namespace {

using karven::fuzz::require;

// A run costs about its virtual time, one device read a millisecond, and a screen file the time
// of its encoding: a run stops after this many reads (50 minutes of virtual time, a
// second or so under the sanitizers), and scripts with more screen files pass.
constexpr uint64_t kMaxDeviceReads = 3'000'000;
constexpr int kMaxScreenFiles = 256;
// A frame of the movie, coded, is never larger than this: the movie holds no more.
constexpr size_t kMostMovieBytesHeld = 2 * 640 * 350 + 65'536;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    karven::Script script;
    std::string error;
    if (!karven::parse_script(text, script, error)) return 0;
    int screen_files = 0;
    for (const karven::ScriptEvent& event : script.events) {
        if (event.kind == karven::ScriptEventKind::Screen && ++screen_files > kMaxScreenFiles) return 0;
    }
    for (std::string& path : script.paths) path = karven::fuzz::tamed_screen_file(path, "game");

    karven::FileReplacement movie_file;
    require(movie_file.begin(karven::fuzz::scratch_folder("game") + "/movie.gif", error), "no movie file");
    const bool mouse_installed = script.mouse_installed;
    karven::HeadlessHost host(std::move(script));
    karven::Platform platform(host, mouse_installed);
    karven::Movie movie;
    movie.stream_to(movie_file);
    host.on_read([&](karven::DeviceRead, const karven::HostView& view) {
        movie.show(view, host.now_ms());
        require(movie.bytes_held() <= kMostMovieBytesHeld, "the movie holds more than the frame it makes");
        if (host.elapsed_ms() >= kMaxDeviceReads) throw karven::HostStop{karven::kExitTimeLimit};
    });
    const karven::RunEnd end = karven::run_caught([&] { return karven::Game(platform).run(); });
    const int status = end.exit_status;
    require(status == 0 || status == karven::kExitTimeLimit || status == karven::kExitScreenFile,
            "a game from a script ended with a status other than 0, 3 or 4");
    std::vector<uint8_t> unused;
    require(movie.finish(karven::HostView{platform.screen, platform.mouse}, host.now_ms(), unused, error) &&
                movie_file.commit(error),
            "the movie of a run could not be written");
    return 0;
}
