// Replays through a fuzz target every input kept for it: the seed corpus in fuzz/corpus/TARGET/
// and the findings, once fixed, in tests/regressions/TARGET/. A target stops the process on any
// broken check, so each input runs in a child process and a failure names the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> kept_inputs() {
    std::vector<std::filesystem::path> files;
    for (const char* root : {KARVEN_SOURCE_DIR "/fuzz/corpus/", KARVEN_SOURCE_DIR "/tests/regressions/"}) {
        const std::filesystem::path dir = std::filesystem::path(root) / KARVEN_FUZZ_TARGET;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(FuzzReplay, EveryKeptInputPassesTheTargetsChecks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::filesystem::path> files = kept_inputs();
    ASSERT_FALSE(files.empty()) << "no inputs kept for " << KARVEN_FUZZ_TARGET;
    for (const std::filesystem::path& file : files) {
        EXPECT_EXIT((replay(file), std::exit(0)), ::testing::ExitedWithCode(0), "") << file;
    }
}

}  // namespace
