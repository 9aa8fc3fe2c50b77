/*
 * Checks against real files in a scratch folder how whole files and streams are written through
 * links, what is refused and with which words, when two names mean one file, and what a stop
 * signal removes. Each test sets up its files through the fixture, makes the call, then reads back
 * bytes, modes or the list of names, so that a stray file beside the right one also fails. Signals
 * are raised in a forked child, because they are expected to end the process that gets them.
 */
#include "platform/kit/files.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit/signals.h"
#include "tests/support/scratch_folder.h"

namespace karven {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;

class FilesTest : public ::testing::Test {
protected:
    std::string at(const std::string& name) const { return (folder_ / name).string(); }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the next line runs. An existing file is emptied first but keeps its mode.
    void put(const std::string& name, const std::string& text) const { std::ofstream(folder_ / name) << text; }
    mode_t mode_of(const std::string& name) const {
        struct stat found {};
        // stat follows links, so a link answers with its target's mode. The mask drops the file
        // type bits, and 0 stands for a name that cannot be looked up.
        return ::stat(at(name).c_str(), &found) == 0 ? found.st_mode & 07777 : 0;
    }
    // The names in the folder and below, so that a temporary file left behind shows.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        // Links are listed by their own names and linked folders are not entered. The order of the
        // walk is unspecified, hence the sort before lists are compared.
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            found.push_back(entry.path().lexically_relative(folder_).string());
        std::sort(found.begin(), found.end());
        return found;
    }

    testing::ScratchFolder scratch_{"files"};
    // Must stay declared after scratch_, since members are initialised in that order and this one
    // reads the folder's path.
    const fs::path folder_ = scratch_.path();
};

const std::vector<uint8_t> kNew = {'n', 'e', 'w'};

// A replaced file is the one the shell's > would write: a link's target, in its own folder,
// with the permissions it had.
TEST_F(FilesTest, AWholeFileReplacesWhatTheNameLeadsTo) {
    // A temporary name made by lengthening this one would pass the usual limit of 255 bytes and
    // could not be created.
    const std::string long_name(255, 'x');
    const struct Case {
        const char* name;
        std::string path;     // written, relative to the folder
        std::string written;  // where the bytes must land
        mode_t mode;          // the mode of the file written, 0 for a new one
    } cases[] = {
        {"a plain file keeps its mode", "plain", "plain", 0640},
        {"a file only its owner reads", "private", "private", 0600},
        {"a link to a file", "link", "sub/real", 0644},
        {"a chain of links", "chain", "sub/real", 0644},
        {"a link to a file not made yet", "dangling", "sub/later", 0},
        {"a name as long as the file system allows", long_name, long_name, 0},
    };
    for (const Case& c : cases) {
        // Each case changes the files, so the folder is emptied and rebuilt for the next one.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "sub");
        put("plain", "old");
        put("private", "old");
        // No chmod follows for this file: the 0644 expected of it is what creation gives under a
        // umask of 022.
        put("sub/real", "old");
        ::chmod(at("plain").c_str(), 0640);
        ::chmod(at("private").c_str(), 0600);
        fs::create_symlink("sub/real", folder_ / "link");
        fs::create_symlink("link", folder_ / "chain");
        // A relative target counts from the folder holding the link: dangling leads to
        // sub/dangling, whose "later" means sub/later. Resolved from the top folder it would
        // wrongly give a file named later there.
        fs::create_symlink("later", folder_ / "sub/dangling");
        fs::create_symlink("sub/dangling", folder_ / "dangling");
        const std::vector<std::string> before = names();

        std::string reason;
        ASSERT_TRUE(write_whole_file(at(c.path), kNew, reason)) << c.name << ": " << reason;
        EXPECT_EQ(file_bytes(folder_ / c.written), "new") << c.name;
        // The mode of a new file depends on the umask, so it is not compared.
        if (c.mode != 0) {
            EXPECT_EQ(mode_of(c.written), c.mode) << c.name;
        }
        EXPECT_TRUE(fs::is_symlink(folder_ / "link")) << c.name;
        EXPECT_TRUE(fs::is_symlink(folder_ / "dangling")) << c.name;
        // Nothing is left beside it but what was written.
        std::vector<std::string> after = names();
        // The written name is taken out of both lists, so one comparison serves new and replaced
        // files: sub/later is only in the list after, plain is in both.
        std::erase(after, c.written);
        std::vector<std::string> expected = before;
        std::erase(expected, c.written);
        EXPECT_EQ(after, expected) << c.name;
    }
}

// What may not be written is refused before anything is made, and is left as it was.
TEST_F(FilesTest, AFileThatMayNotBeWrittenIsRefusedAndKept) {
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    fs::create_directory(folder_ / "folder");
    put("read_only", "old");
    ::chmod(at("read_only").c_str(), 0444);
    fs::create_symlink("read_only", folder_ / "link_to_read_only");
    // A link to itself never resolves, which the system reports as ELOOP.
    fs::create_symlink("loop", folder_ / "loop");
    const struct Case {
        const char* path;
        const char* reason;
        bool as_root;  // root may write any file
    } cases[] = {
        {"fifo", "it is not a plain file", true},
        {"folder", "it is not a plain file", true},
        {"read_only", "Permission denied", false},
        {"link_to_read_only", "Permission denied", false},
        {"loop", "Too many levels of symbolic links", true},
        {"missing/file", "No such file or directory", true},
    };
    const std::vector<std::string> before = names();
    for (const Case& c : cases) {
        // Permission bits do not stop root, so these two writes would succeed and change the file
        // checked below.
        if (!c.as_root && ::geteuid() == 0) continue;
        std::string reason;
        EXPECT_FALSE(write_whole_file(at(c.path), kNew, reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        const bool refused_before_opening = std::string(c.path) != "missing/file";
        if (refused_before_opening) {
            EXPECT_EQ(output_refusal(at(c.path)), c.reason) << c.path;
        }
        // A recording, opened as it goes, is refused alike, and a FIFO does not make it wait.
        std::FILE* stream = open_output_stream(at(c.path), reason);
        EXPECT_EQ(stream, nullptr) << c.path;
        if (stream != nullptr) std::fclose(stream);
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    EXPECT_EQ(file_bytes(folder_ / "read_only"), "old");
    EXPECT_EQ(names(), before);
    // A name that is free in an existing folder draws no objection, told by the empty text.
    EXPECT_EQ(output_refusal(at("new")), "");
}

TEST_F(FilesTest, AStreamStartsTheFileItNamesAfresh) {
    fs::create_directory(folder_ / "sub");
    // Longer than the new text on purpose: without truncation the file would read "newold
    // recording".
    put("sub/real", "an old recording");
    ::chmod(at("sub/real").c_str(), 0600);
    fs::create_symlink("sub/real", folder_ / "link");
    std::string reason;
    std::FILE* stream = open_output_stream(at("link"), reason);
    ASSERT_NE(stream, nullptr) << reason;
    std::fputs("new", stream);
    // Closing flushes the buffered text, which must happen before the file is read back.
    std::fclose(stream);
    EXPECT_EQ(file_bytes(folder_ / "sub/real"), "new");
    EXPECT_EQ(mode_of("sub/real"), 0600u);
    EXPECT_TRUE(fs::is_symlink(folder_ / "link"));
}

TEST_F(FilesTest, SameFileComparesFilesAndNamesNotYetMade) {
    fs::create_directory(folder_ / "sub");
    put("a", "a");
    put("b", "b");
    fs::create_hard_link(folder_ / "a", folder_ / "hard");
    fs::create_symlink("a", folder_ / "soft");
    fs::create_symlink("sub/later", folder_ / "to_later");
    // Existing files are the same when they are one file on disk, by hard or symbolic link; names
    // not made yet are the same when they lead to one place. An existing file and a missing one
    // differ.
    const struct Case {
        std::string one, other;
        bool same;
    } cases[] = {
        {at("a"), at("a"), true},
        {at("a"), at("hard"), true},
        {at("a"), at("soft"), true},
        {at("a"), at("sub/../a"), true},
        {at("a"), at("b"), false},
        {at("new"), at("sub/../new"), true},
        {at("sub/later"), at("to_later"), true},
        {at("new"), at("other"), false},
        {at("a"), at("new"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(same_file(c.one, c.other), c.same) << c.one << " " << c.other;
}

// A stop signal removes the temporary files being written and ends the program by that signal.
TEST_F(FilesTest, AStopSignalRemovesTheTemporaryFiles) {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        put("temporary", "part of a screen");
        put("finished", "kept");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Called in the child only, so the test program's own signal handling stays as it was.
            end_on_stop_signals();
            { RemovedOnStop written(at("finished")); }
            // The guard on finished has already gone out of scope, so that file must stay, while
            // this guard is alive when the signal comes.
            RemovedOnStop removed(at("temporary"));
            // If the signal does not end the child, the _exit below does, without returning into
            // the test runner, and the parent's WIFSIGNALED check fails.
            std::raise(number);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << number;
        EXPECT_FALSE(fs::exists(folder_ / "temporary")) << number;
        EXPECT_EQ(file_bytes(folder_ / "finished"), "kept") << number;
    }
}

}  // namespace
}  // namespace karven
