// Runs a program of the build as a user runs it, through the shell, in a folder of the test's.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace karven::testing {

// Runs executable with the arguments (a shell command line) in folder; standard output and error
// go to the files out and err there. before: shell words that come first (an environment, or
// "ulimit -f 8 &&"). Redirections in arguments come after these, and so win over them. The exit
// status, or -1 when the program did not exit by itself.
inline int run_in_folder(const std::filesystem::path& folder, const char* executable, const std::string& arguments,
                         const std::string& before = "") {
    const std::string command =
        "cd '" + folder.string() + "' && " + before + " '" + executable + "' >out 2>err " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace karven::testing
