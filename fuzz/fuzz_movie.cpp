// Long movies from fuzzed bytes: pictures that change in rectangles, palettes that change, and
// times that leap by up to days, shown to a movie streamed to a file and to one held whole.
// Every such movie must be made; the streamed one must hold no more than the frame it is making,
// however long it runs, and give the very bytes of the one held whole.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_files.h"
#include "platform/headless/script.h"
#include "platform/kit/files.h"
#include "platform/kit/movie.h"
#include "platform/screen.h"

namespace {

using karven::fuzz::require;

constexpr int kWidth = 640;
constexpr int kHeight = 350;
constexpr int kMaxSteps = 64;

// The bytes one at a time; 0 once they run out.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in{data, size};
    const int scale = 1 + in.next() % 2;
    const auto shape = in.next() % 2 ? karven::MovieShape::FourByThree : karven::MovieShape::Native;
    const std::string path = karven::fuzz::scratch_folder("movie") + "/long.gif";
    karven::FileReplacement file;
    std::string error;
    require(file.begin(path, error), "no movie file");
    karven::Movie streamed(scale, shape);
    streamed.stream_to(file);
    karven::Movie whole(scale, shape);
    // A coded frame is never larger than twice its pixels and a little more.
    const size_t most_held = 2 * static_cast<size_t>(kWidth * scale) * static_cast<size_t>(480 * scale) + 65'536;

    karven::MoviePicture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.attributes.assign(static_cast<size_t>(kWidth * kHeight), 0);
    picture.palette = karven::kDefaultPalette;
    uint64_t ms = 0;
    const uint64_t last_ms = karven::kMaxScriptSeconds * 1000;  // as long as a script may run
    // Each change may be a whole frame to code: the movie's length comes from the leaps.
    for (int step = 0; step < kMaxSteps && in.more(); ++step) {
        const uint8_t op = in.next();
        if (op % 4 == 0) {
            // A leap of time: up to some days.
            const uint64_t leap = uint64_t{in.next()} * in.next() * in.next() * 97;
            ms = std::min(last_ms, ms + leap);
        } else if (op % 4 == 1) {
            picture.palette[in.next() % 16] = in.next() % 64;
        } else {
            const int x = in.next() * kWidth / 256;
            const int y = in.next() * kHeight / 256;
            const int w = 1 + in.next() * (kWidth - x) / 256;
            const int h = 1 + in.next() * (kHeight - y) / 256;
            const uint8_t attribute = in.next() % 16;
            for (int row = y; row < y + h && row < kHeight; ++row)
                for (int column = x; column < x + w && column < kWidth; ++column)
                    picture.attributes[static_cast<size_t>(row * kWidth + column)] = attribute;
        }
        streamed.show(picture, ms);
        whole.show(picture, ms);
        require(streamed.bytes_held() <= most_held, "a streamed movie holds more than the frame it makes");
    }
    std::vector<uint8_t> unused;
    std::vector<uint8_t> held;
    require(streamed.finish(picture, ms + 10, unused, error) && file.commit(error), "a streamed movie was not made");
    require(whole.finish(picture, ms + 10, held, error), "a movie held whole was not made");
    std::ifstream written(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    require(bytes == held, "the streamed movie differs from the one held whole");
    return 0;
}
