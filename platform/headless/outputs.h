// Before a headless run: the files it will write, looked at once, so that a run that could only
// destroy its own input, or could not write an output at all, never starts.
#pragma once

#include <string>

namespace karven {

struct Script;

struct OutputCheck {
    int exit_status = 0;  // 0 when the run may start
    std::string message;  // why not, as standard error says it
};

// The script's screen files and the movie (movie_path, "" for none) against the script itself
// (script_path, "-" for standard input, which may be a file too) and against each other: one that is the same file as
// the script, or a screen file that is the movie, is refused with kExitScriptRefused; one that
// names something other than a plain file, or a file the user may not write, with
// kExitScreenFile, the message and status a failed write of it gives.
OutputCheck check_outputs(const Script& script, const std::string& script_path, const std::string& movie_path);

}  // namespace karven
