#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "grap/grap.h"
#include "platform/screen.h"
#include "tests/support/scratch_folder.h"

namespace karven {
namespace {

namespace fs = std::filesystem;

using testing::file_bytes;

struct ToolRun {
    int exit_status = -1;
    std::string out, err;
};

class KarvenDrawTest : public ::testing::Test {
protected:
    // args: the arguments, already quoted for the shell, with redirections of their own after
    // them if need be; before: shell words that come first ("ulimit -f 8;").
    ToolRun run(const std::string& args, const std::string& before = "") {
        const std::string command = before + " '" + KARVEN_DRAW + "' >'" + (dir / "out").string() + "' 2>'" +
                                    (dir / "err").string() + "' " + args;
        const int raw = std::system(command.c_str());
        ToolRun r;
        r.exit_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = file_bytes(dir / "out");
        r.err = file_bytes(dir / "err");
        return r;
    }

    // The attributes of a .pgm the tool wrote: what follows the fourth line.
    std::vector<uint8_t> pgm_pixels(const std::string& name) {
        const std::string file = file_bytes(dir / name);
        size_t at = 0;
        for (int line = 0; line < 4 && at != std::string::npos; ++line) at = file.find('\n', at) + 1;
        return {file.begin() + static_cast<std::ptrdiff_t>(at), file.end()};
    }

    std::string out_file(const std::string& name) { return "--out '" + (dir / name).string() + "'"; }

    testing::ScratchFolder scratch{"draw"};
    const fs::path dir = scratch.path();
};

Screen expected_text(const std::string& text, float x, float y, int16_t background) {
    Screen screen;
    screen.set_mode(VideoMode::Graphics640x350);
    int16_t status = 0;
    draw_text(screen, "", text, x, y, 15, background, 1.0f, 0.0f, status);
    return screen;
}

TEST_F(KarvenDrawTest, TextFormDrawsOneCallAndPrintsItsStatus) {
    ToolRun r = run("--text 'AB' --x 100 --y 50 " + out_file("a.pgm"));
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, "status -1\n");
    EXPECT_EQ(pgm_pixels("a.pgm"), expected_text("AB", 100, 50, -1).pixels());

    r = run("--bytes '240 166' --background 3 " + out_file("b.pgm"));
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(pgm_pixels("b.pgm"), expected_text("\xF0\xA6", 320, 175, 3).pixels());

    r = run("--text 'Ёж' --background 3 " + out_file("c.pgm"));
    EXPECT_EQ(pgm_pixels("c.pgm"), pgm_pixels("b.pgm"));

    r = run("--text A --colour 16 " + out_file("d.png"));
    EXPECT_EQ(file_bytes(dir / "d.png").substr(0, 4), "\x89PNG");
}

// A call that the routine refuses still writes its screen and its status, says what the status
// means, and exits 0 as any call the routine answered; an empty text is no refusal.
TEST_F(KarvenDrawTest, ARefusedCallPrintsItsStatusAndSaysWhy) {
    struct Case {
        const char* args;
        int exit_status;
        const char* out;
        const char* err;
    };
    for (const Case& c : {
             Case{"--text ''", 0, "status -1\n", ""},
             Case{
                 "--text A --colour 16", 0, "status 5\n",
                 "karven-draw: the call is refused: --colour is not 0 to 15, or --background is above 15 (status 5)\n"},
             Case{"--text A --angle 400", 0, "status 6\n",
                  "karven-draw: the call is refused: --scale is not above 0, or --angle is out of range (status 6)\n"},
             Case{"--text A --font missing.fnt", 0, "status 1\n",
                  "karven-draw: the call is refused: there is no font file of that name (status 1)\n"},
         }) {
        const ToolRun r = run(std::string(c.args) + " " + out_file("r.pgm"));
        EXPECT_EQ(r.exit_status, c.exit_status) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        EXPECT_TRUE(fs::exists(dir / "r.pgm")) << c.args;
    }
}

TEST_F(KarvenDrawTest, CommandFormPlacesThePenAndRunsTheString) {
    ToolRun r = run("--pen 10 10 --commands 'C4R5' " + out_file("a.pgm"));
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::vector<uint8_t> pixels = pgm_pixels("a.pgm");
    ASSERT_EQ(pixels.size(), 640u * 350u);
    for (int x = 10; x <= 15; ++x) EXPECT_EQ(pixels[10 * 640 + x], 4) << x;
    EXPECT_EQ(pixels[10 * 640 + 16], 0);

    r = run("--commands 'U2Q' " + out_file("b.pgm"));
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_NE(r.err.find("character 3"), std::string::npos) << r.err;
}

// The fills of one call are bounded: the same fill again and again costs nothing more, and fills
// that would paint past the limit are refused at the one that passes it.
TEST_F(KarvenDrawTest, FillsOfACallAreBounded) {
    const auto repeated = [](const std::string& part, std::string commands = "") {
        while (commands.size() + part.size() <= 32768) commands += part;
        return commands;
    };
    std::string comb = "C1";  // columns of the border with a gap below: every fill is 320 runs a row
    for (int x = 1; x < 640; x += 2) comb += "BM" + std::to_string(x) + ",0D340";
    comb += "BM0,345";
    const struct {
        std::string commands;
        int status;
        const char* message;
    } cases[] = {
        {repeated("P1,0P0,1"), 0, ""},
        {repeated("C9R1P0,1"), 0, ""},
        {repeated("C9R0P0,1", comb), 1, "the fills paint more than the limit of 16000000 runs of pixels"},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "commands") << c.commands;
        const ToolRun r = run("--commands \"$(cat '" + (dir / "commands").string() + "')\" " + out_file("x.pgm"));
        EXPECT_EQ(r.exit_status, c.status) << c.commands.substr(0, 40);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// An output that is the font it draws with would destroy it: refused before anything is drawn.
TEST_F(KarvenDrawTest, AnOutputThatIsTheFontIsRefused) {
    std::ofstream(dir / "font.png") << "a font";
    fs::create_symlink("font.png", dir / "link.png");
    for (const char* out : {"font.png", "link.png"}) {
        const ToolRun r = run("--text A --font '" + (dir / "font.png").string() + "' " + out_file(out));
        EXPECT_EQ(r.exit_status, 2) << out;
        EXPECT_NE(r.err.find("is the same file as --font"), std::string::npos) << r.err;
        EXPECT_EQ(file_bytes(dir / "font.png"), "a font");
    }
}

struct BadCase {
    const char* args;
    const char* message = "";  // a part of the message, where the case shows one
    friend std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.args; }
};

class KarvenDrawBadTest : public KarvenDrawTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(KarvenDrawBadTest, MessageAndExitStatus2) {
    const ToolRun r = run(std::string(GetParam().args) + " " + out_file("x.pgm"));
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_NE(r.err, "");
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "x.pgm"));
}

INSTANTIATE_TEST_SUITE_P(Arguments, KarvenDrawBadTest,
                         ::testing::Values(BadCase{"--text '€'"}, BadCase{"--bytes '65 256'"}, BadCase{"--bytes 'A'"},
                                           BadCase{"--text A --x abc"}, BadCase{"--text A --colour 1.5"},
                                           BadCase{"--text A --colour 40000"}, BadCase{"--text A --commands U"},
                                           BadCase{"--text A --bytes 65"}, BadCase{"--commands U --x 5"},
                                           BadCase{"--text A --pen 1 2"}, BadCase{"--pen 1 --commands U"},
                                           BadCase{"--text A --wide"}, BadCase{""},
                                           BadCase{"--text A --x 1 --x 2", "--x given twice"},
                                           BadCase{"--commands U --pen 1 2 --pen 3 4", "--pen given twice"}));

// A control character in a file name is refused before anything is written, and the message
// shows it as it is.
TEST_F(KarvenDrawTest, FileNamesWithControlCharactersAreRefused) {
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"--text A --out \"" + dir.string() + "/$(printf 'v\\001.pgm')\"", "v\\x01.pgm' has a control character"},
        {"--text A --out \"" + dir.string() + "/$(printf 'v\\033[2J.png')\"", "v\\x1b[2J.png' has a control character"},
        {"--text A --out ''", "--out has an empty name"},
        {"--text A --font \"$(printf 'f\\nf')\" " + out_file("x.pgm"), "--font 'f\\x0af' has a control character"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.exit_status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "only out and err";
}

TEST_F(KarvenDrawTest, OutputIsNeeded) {
    EXPECT_EQ(run("--text A").exit_status, 2);
    EXPECT_EQ(run("--text A " + out_file("x.txt")).exit_status, 2);
    EXPECT_EQ(run("--help").exit_status, 0);
    const ToolRun version = run("--version");
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.out.rfind("karven-draw ", 0), 0u) << version.out;
}

// A screen file or a status line that cannot be written is a failure of the output (4), never a
// usage error: the old file stays as it was, and no status is claimed for a screen not written.
TEST_F(KarvenDrawTest, OutputThatCannotBeWrittenFails) {
    ASSERT_EQ(std::system(("mkfifo '" + (dir / "fifo.pgm").string() + "'").c_str()), 0);
    std::ofstream(dir / "old.pgm") << "old";
    const struct {
        std::string args;
        const char* before;
        const char* message;
    } cases[] = {
        {"--text A " + out_file("no_such_dir/x.pgm"), "", "No such file or directory"},
        {"--text A " + out_file("fifo.pgm"), "", "it is not a plain file"},
        {"--text A " + out_file("old.pgm"), "ulimit -f 8;", "File too large"},
        {"--text A " + out_file("x.pgm") + " >/dev/full", "", "cannot write to standard output"},
        {"--help >/dev/full", "", "cannot write to standard output"},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "old.pgm") << "old";
        const ToolRun r = run(c.args, c.before);
        EXPECT_EQ(r.exit_status, 4) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(file_bytes(dir / "old.pgm"), "old");
    }
}

}  // namespace
}  // namespace karven
