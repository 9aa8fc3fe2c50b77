// Files on Windows: replacing an existing file, names in UTF-8, binary standard streams.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit/files.h"
#include "tests/support/scratch_folder.h"

namespace karven {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;
using testing::ScratchFolder;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// rename() of the C library refuses a name that is taken on Windows: a second screenshot of
// the same name, a screen file written anew, must replace the first, whole, with nothing left
// beside it.
TEST(FilesOnWindows, AWholeFileReplacesTheOneOfItsName) {
    const ScratchFolder scratch("files");
    const std::string path = (scratch.path() / "screen.pgm").string();
    std::string reason;
    ASSERT_TRUE(write_whole_file(path, {'o', 'l', 'd'}, reason)) << reason;
    ASSERT_TRUE(write_whole_file(path, {'n', 'e', 'w', '\n'}, reason)) << reason;
    EXPECT_EQ(file_bytes(path), "new\n");
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"screen.pgm"});
}

TEST(FilesOnWindows, WhatIsNoPlainFileIsRefusedAndAFailedWriteLeavesNothing) {
    const ScratchFolder scratch("files");
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {scratch.path().string(), "it is not a plain file"},
        {"NUL", "it is not a plain file"},
        {(scratch.path() / "missing" / "screen.pgm").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(write_whole_file(c.path, {'x'}, reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    EXPECT_TRUE(names_in(scratch.path()).empty());
}

// The programs' narrow strings are UTF-8 (their manifest): a Cyrillic name given on the command
// line or in a script is the file's name, whether written by the kit or by the C library.
TEST(FilesOnWindows, NamesAreUtf8) {
    EXPECT_EQ(GetACP(), UINT{CP_UTF8});
    const ScratchFolder scratch("files");
    const std::string name = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
    const std::string path = scratch.path().string() + "\\" + name + ".pgm";
    std::string reason;
    ASSERT_TRUE(write_whole_file(path, {'P', '5'}, reason)) << reason;
    const std::wstring wide = scratch.path().wstring() + L"\\\u041F\u0440\u0438\u0432\u0435\u0442.pgm";
    EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

// Text mode would make every "\n" of a status line or a screen file on standard output "\r\n".
TEST(FilesOnWindows, StandardStreamsAreBinary) {
    hold_closed_standard_streams();
    for (int fd = 0; fd <= 2; ++fd) EXPECT_EQ(_setmode(fd, _O_BINARY), _O_BINARY) << "stream " << fd;
}

}  // namespace
}  // namespace karven
