// A shell command line whose standard output is a pipe that nobody reads any more, as when the
// program's output goes to `| head -n 1` that has finished.
#pragma once

#include <string>

namespace karven::testing {

// Runs command (shell words) in folder with standard output into a pipe whose reader has closed
// it before the command starts; the command's exit status goes to the file "status" there, 141
// when SIGPIPE killed it.
inline std::string into_closed_pipe(const std::string& folder, const std::string& command) {
    return "cd '" + folder + "' && rm -f closed status && (while [ ! -e closed ]; do sleep 0.01; done; " + command +
           "; echo $? >status) | (exec 0<&-; touch closed; while [ ! -e status ]; do sleep 0.01; done)";
}

}  // namespace karven::testing
