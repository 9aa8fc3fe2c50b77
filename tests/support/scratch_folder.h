// A folder of its own for one test, made empty when the test starts and removed when it ends, and
// the whole contents of a file as bytes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace karven::testing {

class ScratchFolder {
public:
    // Under the temporary folder, named for the tag, the process and the running test.
    explicit ScratchFolder(const std::string& tag) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test ? test->name() : "none";
        for (char& c : name)
            if (c == '/') c = '_';  // a parameterised test's name holds its index after a slash
        path_ =
            std::filesystem::temp_directory_path() / ("karven-" + tag + "-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// "" for a file that cannot be read.
inline std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace karven::testing
