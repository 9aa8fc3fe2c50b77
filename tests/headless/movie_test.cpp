// The movie: frames for the changes, delays for the time each picture stood, the rectangles it
// codes, and whole headless runs against their screen files.
#include "platform/kit/movie.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/kit/files.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "tests/support/gif_frames.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/script_events.h"

namespace karven {
namespace {

using testing::GifMovie;
using testing::read_gif;

// A small picture of attribute 0 with one pixel of another attribute, on the default palette.
MoviePicture picture(int x, int y, uint8_t attribute) {
    MoviePicture p;
    p.width = 8;
    p.height = 4;
    p.attributes.assign(32, 0);
    p.attributes[static_cast<size_t>(y * 8 + x)] = attribute;
    p.palette = kDefaultPalette;
    return p;
}

std::vector<uint8_t> rgb(const MoviePicture& p, int scale = 1) {
    std::vector<uint8_t> out;
    for (int y = 0; y < p.height * scale; ++y) {
        for (int x = 0; x < p.width * scale; ++x) {
            const auto c = colour_rgb(p.palette[p.attributes[static_cast<size_t>(y / scale * p.width + x / scale)]]);
            out.insert(out.end(), c.begin(), c.end());
        }
    }
    return out;
}

// The movie ended with the last picture at end_ms, read back; its error says why it is not.
GifMovie finished(Movie& movie, const MoviePicture& last, uint64_t end_ms) {
    std::vector<uint8_t> bytes;
    GifMovie gif;
    if (!movie.finish(last, end_ms, bytes, gif.error)) return gif;
    return read_gif(bytes);
}

struct Shown {
    uint64_t ms;
    char name;  // a picture of the case's table
};

struct SequenceCase {
    const char* what;
    std::vector<Shown> shown;  // the last one is the end of the run
    std::string frames;        // the pictures of the frames, in order
    std::vector<int> delays;
    friend std::ostream& operator<<(std::ostream& os, const SequenceCase& c) { return os << c.what; }
};

// The same look as A through another palette: attribute 0 is black in both, 9 shows what 12
// shows in A.
MoviePicture same_look_as_a() {
    MoviePicture p = picture(1, 1, 9);
    p.palette[9] = kDefaultPalette[12];
    return p;
}

MoviePicture named(char name) {
    switch (name) {
        case 'A': return picture(1, 1, 12);
        case 'B': return picture(5, 2, 12);
        case 'C': return picture(7, 3, 4);
        case 'a': return same_look_as_a();
        default: return picture(0, 0, 0);
    }
}

class MovieSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(MovieSequenceTest, FramesAndDelays) {
    const SequenceCase& c = GetParam();
    Movie movie;
    for (size_t i = 0; i + 1 < c.shown.size(); ++i) {
        MoviePicture p = named(c.shown[i].name);
        movie.show(p, c.shown[i].ms);
    }
    MoviePicture last = named(c.shown.back().name);
    const GifMovie gif = finished(movie, last, c.shown.back().ms);
    ASSERT_EQ(gif.error, "");
    EXPECT_FALSE(gif.loops);
    EXPECT_EQ(gif.width, 8);
    EXPECT_EQ(gif.height, 4);
    std::vector<int> delays;
    for (const auto& f : gif.frames) delays.push_back(f.delay);
    EXPECT_EQ(delays, c.delays);
    ASSERT_EQ(gif.frames.size(), c.frames.size());
    for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(gif.frames[i].rgb, rgb(named(c.frames[i]))) << "frame " << i;
    EXPECT_EQ(movie.frames(), gif.frames.size());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MovieSequenceTest,
    ::testing::Values(
        SequenceCase{"each stands for its time", {{0, 'A'}, {15, 'B'}, {35, 'C'}, {50, 'C'}}, "ABC", {1, 2, 2}},
        SequenceCase{"from a time of day", {{43'200'005, 'A'}, {43'200'012, 'B'}, {43'200'040, 'B'}}, "AB", {1, 3}},
        SequenceCase{"only the last of one hundredth", {{0, 'A'}, {3, 'B'}, {7, 'C'}, {20, 'C'}}, "C", {2}},
        SequenceCase{"back within a hundredth", {{0, 'A'}, {12, 'B'}, {15, 'A'}, {30, 'A'}}, "A", {3}},
        SequenceCase{"the same picture again", {{0, 'A'}, {10, 'A'}, {20, 'a'}, {30, 'A'}}, "A", {3}},
        SequenceCase{"ends with the end's picture", {{0, 'A'}, {30, 'B'}}, "AB", {3, 0}},
        SequenceCase{
            "longer than one delay holds", {{0, 'A'}, {700'000, 'B'}, {700'010, 'B'}}, "AAB", {65535, 4465, 1}},
        SequenceCase{"a run of no time", {{0, 'A'}, {0, 'A'}}, "A", {0}}));

TEST(MovieTest, CodesOnlyTheRectangleThatChanged) {
    Movie movie;
    MoviePicture a = picture(1, 1, 12);
    movie.show(a, 0);
    MoviePicture b = picture(1, 1, 12);
    b.attributes[2 * 8 + 6] = 3;
    b.attributes[3 * 8 + 4] = 3;
    movie.show(b, 10);
    // A palette register changed: the pixels of that attribute change, and only those.
    MoviePicture c = b;
    c.palette[3] = 7;
    movie.show(c, 20);
    const GifMovie gif = finished(movie, c, 30);
    ASSERT_EQ(gif.frames.size(), 3u) << gif.error;
    const auto rect = [&](size_t i) {
        const auto& f = gif.frames[i];
        return std::vector<int>{f.left, f.top, f.width, f.height};
    };
    EXPECT_EQ(rect(0), (std::vector<int>{0, 0, 8, 4}));
    EXPECT_EQ(rect(1), (std::vector<int>{4, 2, 3, 2}));
    EXPECT_EQ(rect(2), (std::vector<int>{4, 2, 3, 2}));
    EXPECT_EQ(gif.frames[2].rgb, rgb(c));
}

// picture as a movie of out_w x out_h shows it: scaled across by a whole number, down by rows.
std::vector<uint8_t> shown_as(const MoviePicture& p, int out_w, int out_h) {
    std::vector<uint8_t> out;
    for (int y = 0; y < out_h; ++y) {
        for (int x = 0; x < out_w; ++x) {
            const size_t at = static_cast<size_t>(y * p.height / out_h * p.width + x * p.width / out_w);
            const auto c = colour_rgb(p.palette[p.attributes[at]]);
            out.insert(out.end(), c.begin(), c.end());
        }
    }
    return out;
}

struct ShapeCase {
    int scale;
    MovieShape shape;
    int width, height;             // of the movie, from pictures of 8 x 4
    std::vector<int> second_rect;  // the rows of the change in row 1 and column 5: left, top, width, height
};

TEST(MovieTest, ScaleAndShape) {
    const ShapeCase cases[] = {
        {3, MovieShape::Native, 24, 12, {15, 3, 3, 3}},
        {1, MovieShape::FourByThree, 8, 6, {5, 2, 1, 1}},  // rows 0 0 1 2 2 3: row 1 shows once
        {2, MovieShape::FourByThree, 16, 12, {10, 3, 2, 3}},
    };
    for (const ShapeCase& c : cases) {
        Movie movie(c.scale, c.shape);
        const MoviePicture a = picture(1, 2, 12);
        const MoviePicture b = picture(5, 1, 4);
        MoviePicture both = a;
        both.attributes[1 * 8 + 5] = 4;
        movie.show(a, 0);
        movie.show(both, 10);
        const GifMovie gif = finished(movie, b, 20);
        ASSERT_EQ(gif.frames.size(), 3u) << gif.error;
        EXPECT_EQ(gif.width, c.width);
        EXPECT_EQ(gif.height, c.height);
        EXPECT_EQ(gif.frames[0].rgb, shown_as(a, c.width, c.height)) << c.scale;
        EXPECT_EQ(gif.frames[1].rgb, shown_as(both, c.width, c.height)) << c.scale;
        EXPECT_EQ(gif.frames[2].rgb, shown_as(b, c.width, c.height)) << c.scale;
        const auto& f = gif.frames[1];
        EXPECT_EQ((std::vector<int>{f.left, f.top, f.width, f.height}), c.second_rect) << c.scale;
    }
}

TEST(MovieTest, APictureOfAnotherSizeFillsTheFrameAsAMonitorWould) {
    Movie movie;
    movie.show(picture(1, 1, 12), 0);
    MoviePicture small;
    small.width = 4;
    small.height = 2;
    small.attributes = {1, 0, 0, 0, 0, 0, 0, 2};
    small.palette = kDefaultPalette;
    const GifMovie gif = finished(movie, small, 10);
    ASSERT_EQ(gif.frames.size(), 2u) << gif.error;
    MoviePicture doubled = picture(0, 0, 1);
    for (const int at : {1, 8, 9}) doubled.attributes[static_cast<size_t>(at)] = 1;
    for (const int at : {22, 23, 30, 31}) doubled.attributes[static_cast<size_t>(at)] = 2;
    EXPECT_EQ(gif.frames[1].rgb, rgb(doubled));
}

// The pixels of a PNG screen file, as RGB.
std::vector<uint8_t> png_rgb(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

std::vector<uint8_t> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Streamed to a file, a movie holds no more than the frame it is making, however long it runs
// (here two thousand blinks and a picture that stands for days), and writes the same GIF as one
// held whole.
TEST(MovieTest, AStreamedMovieHoldsOneFrameAtATime) {
    testing::ScratchFolder scratch{"movie"};
    const std::string path = (scratch.path() / "long.gif").string();
    FileReplacement file;
    std::string error;
    ASSERT_TRUE(file.begin(path, error)) << error;
    Movie streamed;
    streamed.stream_to(file);
    Movie whole;
    size_t most_held = 0;
    uint64_t ms = 0;
    for (int blink = 0; blink < 2000; ++blink, ms += 500) {
        for (Movie* movie : {&streamed, &whole}) movie->show(named(blink % 2 ? 'A' : 'B'), ms);
        most_held = std::max(most_held, streamed.bytes_held());
    }
    ms += 3 * 86'400'000;
    std::vector<uint8_t> unused;
    std::vector<uint8_t> held;
    ASSERT_TRUE(streamed.finish(named('C'), ms, unused, error)) << error;
    ASSERT_TRUE(file.commit(error)) << error;
    ASSERT_TRUE(whole.finish(named('C'), ms, held, error)) << error;
    EXPECT_TRUE(unused.empty());
    EXPECT_LT(most_held, 1000u);
    EXPECT_GT(held.size(), 50'000u);
    EXPECT_EQ(file_bytes(path), held);
}

// A game with keys and the mouse: the pointer moves, a bearing is drawn, the cursor blinks.
TEST(MovieRunTest, FramesAreTheScreenFilesAtTheirTimesAndTheDelaysTheRunsLength) {
    testing::ScratchFolder scratch{"movie"};
    const std::filesystem::path dir = scratch.path();
    // Each screen at the last ms of a hundredth: what the program draws after it shows from the
    // next hundredth on, so the frame of that hundredth is the picture at that very read.
    const std::vector<std::pair<uint64_t, std::string>> screens = {
        {9, "start"}, {1509, "field"}, {2319, "moved"}, {3609, "bearing"}, {4209, "clicked"}, {5009, "typed"}};
    const auto screen = [&](const char* name) { return "screen " + (dir / name).string() + ".png\n"; };
    const std::string text =
        "clock 43200.37\n"
        "wait 0.009\n" +
        screen("start") + "wait 1.5\n" + screen("field") +
        "wait 0.491\nmove 200 100\n"
        "wait 0.319\n" +
        screen("moved") +
        "wait 0.681\nkey Enter\n"
        "wait 0.609\n" +
        screen("bearing") +
        "wait 0.391\nclick left 74 106\n"  // released at 4.2 s
        "wait 0.009\n" +
        screen("clicked") +
        "wait 0.491\nkey 9\n"
        "wait 0.309\n" +
        screen("typed");

    const Script script = test::parsed(text);
    const std::string path = (dir / "run.gif").string();
    const int status = run_headless(
        script, [](Platform& p) { return Game(p).run(); }, MovieRequest{path, 1});
    EXPECT_EQ(status, kExitTimeLimit);  // the game waits for the second digit

    const GifMovie gif = read_gif(file_bytes(path));
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.width, 640);
    EXPECT_EQ(gif.height, 350);
    EXPECT_FALSE(gif.loops);
    // The run stopped 10 s after the script's end, at 15.009 s: 1500 whole hundredths after the
    // start at 43200.37 s.
    EXPECT_EQ(gif.total_delay(), 1500);
    const uint64_t start_h = script.clock_ms / 10;
    for (const auto& [ms, name] : screens) {
        const auto* frame = gif.at(static_cast<int>((script.clock_ms + ms) / 10 - start_h));
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_TRUE(frame->rgb == png_rgb((dir / (name + ".png")).string())) << name;
    }
}

}  // namespace
}  // namespace karven
