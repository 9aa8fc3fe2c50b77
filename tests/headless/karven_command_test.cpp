#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include "tests/support/closed_pipe.h"
#include "tests/support/command_run.h"
#include "tests/support/scratch_folder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using karven::testing::file_bytes;

class KarvenCommandTest : public ::testing::Test {
protected:
    // Runs karven with the arguments (a shell command line) in the test's folder; standard output
    // and error go to the out and err files there.
    // before: shell words that come first ("ulimit -f 8 &&"). Redirections in arguments come
    // after the test's own, and so win over them.
    int karven(const std::string& arguments, const std::string& before = "") {
        return karven::testing::run_in_folder(folder_, KARVEN_EXECUTABLE, arguments, before);
    }
    std::string file(const char* name) const { return file_bytes(folder_ / name); }
    void write(const char* name, const std::string& text) const { std::ofstream(folder_ / name) << text; }

    karven::testing::ScratchFolder scratch_{"command"};
    const std::filesystem::path folder_ = scratch_.path();
};

TEST_F(KarvenCommandTest, HelpVersionAndBadArguments) {
    EXPECT_EQ(karven("--help"), 0);
    EXPECT_THAT(file("out"), HasSubstr("--headless SCRIPT"));
    EXPECT_THAT(file("out"), HasSubstr("--lang LANG"));
    EXPECT_EQ(karven("--version"), 0);
    EXPECT_THAT(file("out"), StartsWith("karven "));
    EXPECT_EQ(karven("--no-such-option"), 2);
    EXPECT_THAT(file("err"), HasSubstr("--no-such-option"));
    EXPECT_EQ(karven("--headless"), 2);
    EXPECT_EQ(karven("--headless missing.txt"), 2);
    EXPECT_EQ(karven("--scale 99"), 2);
    EXPECT_EQ(karven("--lang de"), 2);
    EXPECT_THAT(file("err"), HasSubstr("--lang takes one of ru, en, not 'de'"));
    EXPECT_EQ(karven("--headless x.txt --lang"), 2);
    EXPECT_THAT(file("err"), HasSubstr("--lang needs LANG"));
    write("a.txt", "wait 1\n");
    for (const char* twice : {"--headless a.txt --headless b.txt", "--headless a.txt --movie a.gif --movie b.gif",
                              "--lang en --lang ru", "--verbose --verbose"}) {
        EXPECT_EQ(karven(twice), 2) << twice;
        const std::string option = std::string(twice).substr(std::string(twice).rfind(" --") + 1);
        EXPECT_THAT(file("err"), HasSubstr(option.substr(0, option.find(' ')) + " given twice")) << twice;
    }
}

// Hostile scripts and arguments are refused before anything is written, and the message shows
// the bytes that are wrong.
TEST_F(KarvenCommandTest, HostileScriptsAndArgumentsAreRefused) {
    const struct {
        std::string script;  // run with --headless when not empty
        std::string arguments;
        const char* message;
    } cases[] = {
        {std::string("screen victim\0.png\n", 19), "",
         "line 1: the screen file 'victim\\x00.png' has a control character"},
        {"wait " + std::string(100'000, '-') + "1\n", "", "line 1: wait takes a number of seconds, not '---"},
        {"clock " + std::string(100'000, '-') + "1\n", "", "line 1: clock takes seconds since midnight, not '---"},
        {"", "--record \"$(printf 'victim\\033')\"", "the recording 'victim\\x1b' has a control character"},
        {"", "--record ''", "the recording has an empty name"},
        {"", "\"$(printf -- '--x\\033[2J')\"", "unknown argument '--x\\x1b[2J'"},
        {"", "--headless \"$(printf 'victim\\n.txt')\"", "the script 'victim\\x0a.txt' has a control character"},
    };
    for (const auto& c : cases) {
        write("victim", "kept");
        std::string arguments = c.arguments;
        if (!c.script.empty()) {
            write("script.txt", c.script);
            arguments = "--headless script.txt " + arguments;
        }
        EXPECT_EQ(karven(arguments), 2) << arguments;
        EXPECT_THAT(file("err"), HasSubstr(c.message)) << arguments;
        EXPECT_EQ(file("victim"), "kept") << arguments;
    }
}

// A screen file that cannot be written stops the run with a message and status 4, and leaves the
// file that was there as it was, with no part of the new one beside it.
TEST_F(KarvenCommandTest, AScreenFileThatCannotBeWrittenKeepsTheOldFile) {
    ASSERT_EQ(std::system(("mkfifo '" + (folder_ / "fifo.pgm").string() + "'").c_str()), 0);
    std::filesystem::create_symlink("/dev/full", folder_ / "device.png");
    std::filesystem::create_directory(folder_ / "folder.pgm");
    const struct {
        const char* run;  // the shell's words around the karven command
        const char* screen;
        const char* message;
    } cases[] = {
        {"ulimit -f 8 &&", "old.pgm", "cannot write the screen file 'old.pgm': File too large"},
        {"ulimit -f 8 &&", "old.png", "cannot write the screen file 'old.png'"},
        {"", "fifo.pgm", "cannot write the screen file 'fifo.pgm': it is not a plain file"},
        {"", "device.png", "cannot write the screen file 'device.png': it is not a plain file"},
        {"", "folder.pgm", "cannot write the screen file 'folder.pgm': it is not a plain file"},
        {"", "missing/a.pgm", "cannot write the screen file 'missing/a.pgm': No such file or directory"},
    };
    for (const auto& c : cases) {
        write("old.pgm", "old");
        write("old.png", "old");
        write("run.txt", std::string("wait 1\nscreen ") + c.screen + "\n");
        EXPECT_EQ(karven(std::string("--headless run.txt"), c.run), 4) << c.screen;
        EXPECT_THAT(file("err"), HasSubstr(c.message)) << c.screen;
        EXPECT_EQ(file("old.pgm"), "old");
        EXPECT_EQ(file("old.png"), "old");
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr(".pgm."))) << c.screen;
            EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr(".png."))) << c.screen;
        }
    }
    if (geteuid() == 0) return;  // root writes into any folder
    const std::filesystem::path read_only = folder_ / "read_only";
    std::filesystem::create_directory(read_only);
    std::ofstream(read_only / "old.pgm") << "old";
    std::filesystem::permissions(read_only, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    write("run.txt", "wait 1\nscreen read_only/old.pgm\n");
    EXPECT_EQ(karven("--headless run.txt"), 4);
    EXPECT_THAT(file("err"), HasSubstr("cannot write the screen file 'read_only/old.pgm': Permission denied"));
    EXPECT_EQ(file_bytes(read_only / "old.pgm"), "old");
    std::filesystem::permissions(read_only, std::filesystem::perms::owner_all);
}

// Output that cannot reach standard output is a failure, not a usage error, and a pipe that
// nobody reads any more does not kill the program.
TEST_F(KarvenCommandTest, HelpAndVersionThatCannotBeWrittenFail) {
    for (const char* arguments : {"--help", "--version"}) {
        EXPECT_EQ(karven(std::string(arguments) + " >/dev/full"), 4) << arguments;
        EXPECT_THAT(file("err"), HasSubstr("cannot write to standard output")) << arguments;
        EXPECT_EQ(karven(std::string(arguments) + " >&-"), 4) << arguments;
        const std::string piped = "'" KARVEN_EXECUTABLE "' " + std::string(arguments) + " 2>err";
        ASSERT_EQ(std::system(karven::testing::into_closed_pipe(folder_.string(), piped).c_str()), 0);
        EXPECT_EQ(file("status"), "4\n") << arguments;
        EXPECT_THAT(file("err"), HasSubstr("cannot write to standard output")) << arguments;
    }
}

// The files a run writes are looked at before it starts: one that is its own script, or the
// movie, is refused (2); one that cannot be a plain file stops it (4); nothing is written, and
// nothing waits for a reader.
TEST_F(KarvenCommandTest, OutputsAreLookedAtBeforeTheRun) {
    namespace fs = std::filesystem;
    ASSERT_EQ(
        std::system(
            ("mkfifo '" + (folder_ / "fifo.pgm").string() + "' '" + (folder_ / "fifo.gif").string() + "'").c_str()),
        0);
    fs::create_symlink("run.txt", folder_ / "script_link.png");
    fs::create_symlink("a.gif", folder_ / "movie_link.png");
    fs::create_symlink("later.gif", folder_ / "later_link.png");
    const struct {
        const char* script_name;
        const char* screen;  // after a first screen, first.pgm
        const char* movie;   // "" for none
        int status;
        const char* message;
    } cases[] = {
        {"self.png", "self.png", "", 2, "line 4: the screen file 'self.png' is the same file as the script 'self.png'"},
        {"run.txt", "script_link.png", "", 2, "the screen file 'script_link.png' is the same file as the script"},
        {"run.png", "./sub/../run.png", "", 2, "line 4: the screen file './sub/../run.png' is the same file"},
        {"run.txt", "later_link.png", "./sub/../later.gif", 2, "'later_link.png' is the same file as the movie"},
        {"game.gif", "a.pgm", "game.gif", 2, "the movie 'game.gif' is the same file as the script 'game.gif'"},
        {"run.txt", "movie_link.png", "a.gif", 2,
         "the screen file 'movie_link.png' is the same file as the movie 'a.gif'"},
        {"run.txt", "fifo.pgm", "", 4, "line 4: cannot write the screen file 'fifo.pgm': it is not a plain file"},
        {"run.txt", "a.pgm", "fifo.gif", 4, "cannot write the movie 'fifo.gif': it is not a plain file"},
        {"- < self.png", "self.png", "", 2,
         "the screen file 'self.png' is the same file as the script on standard input"},
    };
    for (const auto& c : cases) {
        fs::create_directories(folder_ / "sub");
        const std::string script = std::string("wait 1\nscreen first.pgm\nwait 1\nscreen ") + c.screen + "\n";
        const std::string script_file =
            std::string(c.script_name).substr(std::string(c.script_name).find_last_of(' ') + 1);
        write(script_file.c_str(), script);
        const std::string movie = *c.movie ? std::string(" --movie ") + c.movie : "";
        EXPECT_EQ(karven(std::string("--headless ") + c.script_name + movie), c.status) << c.screen;
        EXPECT_THAT(file("err"), HasSubstr(c.message)) << c.screen;
        EXPECT_EQ(file(script_file.c_str()), script) << c.screen;
        EXPECT_FALSE(fs::exists(folder_ / "first.pgm")) << c.screen;
        fs::remove(folder_ / script_file);
    }
}

// Names as long as the file system allows are written; a longer path is named cut short.
TEST_F(KarvenCommandTest, LongNamesAreWrittenAndShownCut) {
    const std::string longest = std::string(251, 'n') + ".png";
    write("run.txt", std::string("clock 43200\nwait 1\nscreen ") + longest + "\nkey Esc\nwait 0.5\nkey y\n");
    EXPECT_EQ(karven("--headless run.txt"), 0) << file("err");
    EXPECT_THAT(file(longest.c_str()), StartsWith("\x89PNG"));
    const std::string too_long = "missing/" + std::string(300, 'x') + ".pgm";
    write("run.txt", "wait 1\nscreen " + too_long + "\n");
    EXPECT_EQ(karven("--headless run.txt"), 4);
    const std::string err = file("err");
    EXPECT_THAT(err, HasSubstr("cannot write the screen file 'missing/xxx"));
    EXPECT_THAT(err, HasSubstr("x…': "));
    EXPECT_LT(err.size(), 300u) << err;
}

// A stop signal ends a run at once, by that signal, and takes the part of the movie made so far
// with it: the movie that was there stays as it was, and nothing is left beside it.
TEST_F(KarvenCommandTest, AStopSignalEndsTheRunAndLeavesNoPartOfTheMovie) {
    namespace fs = std::filesystem;
    write("long.txt", "clock 43200\nwait 2000\n");  // some seconds of real time
    const auto temporaries = [&] {
        int found = 0;
        for (const auto& entry : fs::directory_iterator(folder_))
            found += entry.path().filename().string().starts_with(".karven-") ? 1 : 0;
        return found;
    };
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        write("m.gif", "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            if (::chdir(folder_.c_str()) != 0 || null < 0) ::_exit(126);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(KARVEN_EXECUTABLE, "karven", "--headless", "long.txt", "--movie", "m.gif", nullptr);
            ::_exit(127);
        }
        // The movie is written as the run goes: its temporary file is there while it runs.
        bool writing = false;
        for (int look = 0; look < 3000 && !writing; ++look) {
            writing = temporaries() > 0;
            if (!writing) ::usleep(10'000);
        }
        ::kill(child, number);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(writing) << number;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << number;
        EXPECT_EQ(file("m.gif"), "old") << number;
        EXPECT_EQ(temporaries(), 0) << number;
    }
}

#ifdef KARVEN_HAVE_WINDOW
// A recording that cannot be opened ends the start before any window (no display is needed to
// see it), with the documented status, and a FIFO does not make it wait for a reader.
TEST_F(KarvenCommandTest, ARecordingThatCannotBeOpenedGivesStatus4) {
    ASSERT_EQ(std::system(("mkfifo '" + (folder_ / "fifo").string() + "'").c_str()), 0);
    std::filesystem::create_directory(folder_ / "folder");
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"missing/r.txt", "cannot write the recording 'missing/r.txt': No such file or directory"},
        {"folder", "cannot write the recording 'folder': it is not a plain file"},
        {"fifo", "cannot write the recording 'fifo': it is not a plain file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(karven(std::string("--record ") + c.path, "env -u DISPLAY -u WAYLAND_DISPLAY"), 4) << c.path;
        EXPECT_THAT(file("err"), HasSubstr(c.message)) << c.path;
    }
}
#endif

TEST_F(KarvenCommandTest, ARefusedScriptNamesItsLineAndNeverStarts) {
    write("bad.txt", "wait 1\nscreen a.pgm\nmove 10 400\n");
    EXPECT_EQ(karven("--headless bad.txt"), 2);
    EXPECT_THAT(file("err"), HasSubstr("line 3"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "a.pgm"));
    EXPECT_EQ(karven("--headless - < bad.txt"), 2);
    EXPECT_THAT(file("err"), HasSubstr("standard input, line 3"));
}

TEST_F(KarvenCommandTest, TheSameScriptGivesTheSameScreens) {
    write("run.txt", "clock 43200\nwait 1\nscreen a.pgm\nscreen a.png\n");
    EXPECT_EQ(karven("--headless run.txt --movie a.gif"), 3);  // the game still waits for a move
    const std::string first_pgm = file("a.pgm");
    const std::string first_png = file("a.png");
    const std::string first_gif = file("a.gif");
    EXPECT_THAT(first_pgm, StartsWith("P5\n# palette "));
    const size_t header_end = first_pgm.find("\n640 350\n15\n");
    ASSERT_NE(header_end, std::string::npos);
    EXPECT_EQ(first_pgm.size() - header_end - 12, 640u * 350u);
    EXPECT_EQ(karven("--headless - --movie a.gif < run.txt"), 3);
    EXPECT_EQ(file("a.pgm"), first_pgm);
    EXPECT_EQ(file("a.png"), first_png);
    EXPECT_EQ(file("a.gif"), first_gif);
    EXPECT_EQ(karven("--headless run.txt --lang ru"), 3);
    EXPECT_EQ(file("a.pgm"), first_pgm);
    EXPECT_EQ(karven("--lang en --headless run.txt"), 3);
    EXPECT_NE(file("a.pgm"), first_pgm);
}

// A recording names its language and, when its window was closed, ends where it was closed.
TEST_F(KarvenCommandTest, AScriptNamesItsLanguageAndEndsWhereItSaysEnd) {
    write("run.txt", "clock 43200\nwait 1\nscreen a.pgm\n");
    EXPECT_EQ(karven("--headless run.txt"), 3);
    const std::string russian = file("a.pgm");
    EXPECT_EQ(karven("--headless run.txt --lang en"), 3);
    const std::string english = file("a.pgm");
    ASSERT_NE(russian, english);

    write("run.txt", "lang en\nclock 43200\nwait 1\nscreen a.pgm\nend\n# the window was closed\n");
    EXPECT_EQ(karven("--headless run.txt"), 0);
    EXPECT_EQ(file("a.pgm"), english);
    EXPECT_EQ(file("err"), "");
    EXPECT_EQ(karven("--headless run.txt --lang ru"), 0) << "the option wins";
    EXPECT_EQ(file("a.pgm"), russian);

    write("run.txt", "clock 43200\nlang de\nwait 1\n");
    EXPECT_EQ(karven("--headless run.txt"), 2);
    EXPECT_THAT(file("err"), HasSubstr("run.txt"));
    EXPECT_THAT(file("err"), HasSubstr(", line 2: lang takes one of ru, en, not 'de'\n"));
}

// Esc, then y: the closing screen, and the program ends by itself.
constexpr const char* kShortRun = "clock 43200\nwait 1\nkey Esc\nwait 0.5\nkey y\n";

TEST_F(KarvenCommandTest, MovieArgumentsAreChecked) {
    write("run.txt", kShortRun);
    const char* refused[] = {
        "--movie a.gif",                                              // the window makes its own
        "--headless run.txt --movie a.png",                           // not a GIF
        "--headless run.txt --movie .gif",                            // no name
        "--headless run.txt --movie \"$(printf 'a\\033[2Jb.gif')\"",  // a control character
        "--headless run.txt --movie a.gif --movie-scale 5",
        "--headless run.txt --movie-scale 2",  // no movie
        "--headless run.txt --movie a.gif --movie-aspect 16:9",
        "--headless run.txt --movie-aspect 4:3",
    };
    for (const char* arguments : refused) {
        EXPECT_EQ(karven(arguments), 2) << arguments;
        EXPECT_THAT(file("err"), HasSubstr("--movie")) << arguments;
    }
    EXPECT_EQ(karven("--headless run.txt --movie run.gif --movie-scale 2 --movie-aspect 4:3"), 0);
    EXPECT_THAT(file("run.gif"), StartsWith("GIF89a"));
}

TEST_F(KarvenCommandTest, AMovieThatCannotBeWrittenGivesStatus4AndLeavesNoFile) {
    namespace fs = std::filesystem;
    write("run.txt", kShortRun);
    fs::create_directory(folder_ / "taken.gif");
    const auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_)) found.insert(entry.path().filename().string());
        return found;
    };
    const std::set<std::string> before = {"err", "out", "run.txt", "taken.gif"};

    EXPECT_EQ(karven("--headless run.txt --movie missing/run.gif"), 4);
    EXPECT_THAT(file("err"), HasSubstr("missing/run.gif"));
    EXPECT_EQ(karven("--headless run.txt --movie taken.gif"), 4);
    EXPECT_TRUE(fs::is_empty(folder_ / "taken.gif"));
    // A file that may not grow past 4 KB: the write fails part of the way through.
    EXPECT_EQ(karven("--headless run.txt --movie big.gif", "trap '' XFSZ; ulimit -f 4;"), 4);
    EXPECT_THAT(file("err"), HasSubstr("big.gif"));
    EXPECT_EQ(names(), before);
}

}  // namespace
