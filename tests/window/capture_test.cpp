#include "platform/sdl/capture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "tests/support/scratch_folder.h"

namespace karven::sdl {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kNoon = 43'200'000;

// What stands in the way of the movie's save: a folder at its name, or a disk with no room for
// its last bytes (a file size limit at what is written so far).
enum class Fault { None, NameTaken, DiskFull };

// The new file of the movie under way.
fs::path pending(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".karven-", 0) == 0) return entry.path();
    return {};
}

// Shift+F12, three pictures, then Shift+F12 again under the fault, which stays; returns the
// title's note. The movie's name goes to name.
std::string film(Capture& capture, Screen& screen, const HostView& view, Fault fault, const fs::path& folder,
                 std::string& name) {
    screen.set_mode(VideoMode::Graphics640x350);
    const std::string begun = capture.toggle_movie(0, view, kNoon);
    name = begun.substr(8, begun.find(' ', 8) - 8);  // "filming NAME (Shift+F12 saves it)"
    for (int k = 1; k <= 3; ++k) {
        screen.fill_box({10 * k, 10}, {10 * k + 5, 20}, k);
        capture.film(view, kNoon + 500 * k);
    }
    if (fault == Fault::NameTaken) fs::create_directories(folder / name / "in the way");
    if (fault == Fault::DiskFull) {
        rlimit full{};
        getrlimit(RLIMIT_FSIZE, &full);
        full.rlim_cur = static_cast<rlim_t>(fs::file_size(pending(folder)));
        setrlimit(RLIMIT_FSIZE, &full);
    }
    return capture.toggle_movie(2000, view, kNoon + 2000);
}

// A movie whose save fails is kept and said. The next Shift+F12, the fault gone, saves it whole;
// the end of the session, the fault still there, saves it whole into the temporary folder.
TEST(CaptureTest, AMovieThatCannotBeSavedIsKept) {
    testing::ScratchFolder scratch{"capture"};
    const fs::path reference = scratch.path() / "reference";
    const fs::path temporary = scratch.path() / "tmp";
    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    std::string expected;
    {
        Capture capture(reference.string());
        Screen screen;
        MouseDriver mouse;
        std::string name;
        const std::string note = film(capture, screen, {screen, mouse}, Fault::None, reference, name);
        EXPECT_EQ(note, "saved " + name);
        expected = testing::file_bytes(reference / name);
        ASSERT_GT(expected.size(), 100u);
    }
    setenv("TMPDIR", temporary.c_str(), 1);
    const struct {
        Fault fault;
        bool ending;
    } cases[] = {{Fault::NameTaken, false}, {Fault::NameTaken, true}, {Fault::DiskFull, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fault == Fault::NameTaken ? "name taken" : "disk full") +
                     (c.ending ? ", at the end" : ", then Shift+F12"));
        const fs::path folder = scratch.path() / "shots";
        fs::remove_all(folder);
        fs::remove_all(temporary);
        fs::create_directories(folder);
        fs::create_directories(temporary);
        Capture capture(folder.string());
        Screen screen;
        MouseDriver mouse;
        const HostView view{screen, mouse};
        std::string name;
        const std::string note = film(capture, screen, view, c.fault, folder, name);
        EXPECT_EQ(note.rfind("cannot save " + name + ": ", 0), 0u) << note;
        EXPECT_NE(note.find("(Shift+F12 tries again)"), std::string::npos) << note;
        fs::path saved;
        if (c.ending) {
            const std::string last = capture.save_movie(3000, view, kNoon + 3000, true);
            saved = temporary / name;
            EXPECT_EQ(last, "saved " + saved.string());
        } else {
            setrlimit(RLIMIT_FSIZE, &normal);
            fs::remove_all(folder / name);
            EXPECT_EQ(capture.toggle_movie(3000, view, kNoon + 3000), "saved " + name);
            saved = folder / name;
        }
        setrlimit(RLIMIT_FSIZE, &normal);
        EXPECT_EQ(testing::file_bytes(saved), expected);
        EXPECT_TRUE(pending(folder).empty() || c.ending);
    }
    unsetenv("TMPDIR");
}

}  // namespace
}  // namespace karven::sdl
