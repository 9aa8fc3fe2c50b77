// karven-draw's arguments: the input is split into argument words at its newlines. Exit status
// 0 with one "status N" line for the text form (and a message when N is not -1; or the usage for
// --help, the version for --version), 1 with a message for a refused command string,
// 2 with a message for bad arguments, or 4 with a message for a screen file that cannot be
// written are correct answers; a crash, a hang, an exception that
// escapes or undefined behaviour is not. Screen files go only to a scratch folder of this process.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_files.h"
#include "platform/headless/screen_files.h"
#include "tools/karven_draw.h"

namespace {

using karven::fuzz::require;

std::string tamed(const std::string& word) { return karven::fuzz::tamed_screen_file(word, "draw"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words = {"karven-draw"};
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        if (end > start || end < input.size()) {
            // A word of the command line ends at its first NUL, as karven-draw will read it.
            std::string word(input.substr(start, end - start));
            word.resize(std::strlen(word.c_str()));
            words.push_back(tamed(word));
        }
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    std::ostringstream out, err;
    std::streambuf* const cout_buffer = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const cerr_buffer = std::cerr.rdbuf(err.rdbuf());
    const int status = karven::karven_draw(static_cast<int>(words.size()), argv.data());
    std::cout.rdbuf(cout_buffer);
    std::cerr.rdbuf(cerr_buffer);

    require(status == 0 || status == 1 || status == 2 || status == 4, "an exit status other than 0, 1, 2 or 4");
    require(status != 4 || out.str().empty(), "a status printed for a screen file that was not written");
    const std::string said = out.str();
    if (status != 0) {
        require(err.str().rfind("karven-draw: ", 0) == 0, "a failure without a message");
    } else if (!said.empty() && said.rfind("usage:", 0) != 0 && said.rfind("karven-draw ", 0) != 0) {
        require(said.rfind("status ", 0) == 0 && said.back() == '\n' && said.find('\n') == said.size() - 1,
                "the text form printed more than its status line");
        require(said == "status -1\n" || err.str().rfind("karven-draw: the call is refused: ", 0) == 0,
                "a refusal without a message");
    }
    return 0;
}
