/*
 * Compares the output files of a run with the script and with one another before anything is
 * written, and returns the first problem found. The movie is looked at first, then the screen
 * files in script order, so a refused screen file is reported at the first line that names it.
 */
#include "platform/headless/outputs.h"

#include <string_view>
#include <unordered_set>

#include "platform/headless/script.h"
#include "platform/kit/exit_status.h"
#include "platform/kit/files.h"
#include "platform/kit/quoting.h"

namespace karven {

OutputCheck check_outputs(const Script& script, const std::string& script_path, const std::string& movie_path) {
    // A script on standard input may be a file too (< script.txt): the system names it so.
    const bool from_stdin = script_path == "-";
    const std::string script_file = from_stdin ? "/dev/stdin" : script_path;
    const std::string script_name =
        from_stdin ? "the script on standard input" : "the script " + quoted_path(script_path);
    if (!movie_path.empty()) {
        const std::string movie = "the movie " + quoted_path(movie_path);
        // Identity is tested before writability, so a movie that is also the script gets the
        // script's message and status even if it could not be written.
        if (same_file(movie_path, script_file))
            return {kExitScriptRefused, movie + " is the same file as " + script_name};
        if (const std::string refusal = output_refusal(movie_path); !refusal.empty())
            return {kExitScreenFile, "cannot write " + movie + ": " + refusal};
    }
    // The views point into script.paths, which does not change during the check, so no name is
    // copied.
    std::unordered_set<std::string_view> looked_at;
    for (const ScriptEvent& event : script.events) {
        if (event.kind != ScriptEventKind::Screen) continue;
        const std::string& path = script.paths[event.path];
        // Two screen commands may name the same file; the name is checked once. Another spelling
        // of it is simply checked again.
        if (!looked_at.insert(path).second) continue;
        const std::string line = "line " + std::to_string(event.line) + ": ";
        const std::string screen = "the screen file " + quoted_path(path);
        if (same_file(path, script_file))
            return {kExitScriptRefused, line + screen + " is the same file as " + script_name};
        if (!movie_path.empty() && same_file(path, movie_path))
            return {kExitScriptRefused, line + screen + " is the same file as the movie " + quoted_path(movie_path)};
        if (const std::string refusal = output_refusal(path); !refusal.empty())
            return {kExitScreenFile, line + "cannot write " + screen + ": " + refusal};
    }
    return {};
}

}  // namespace karven
