/*
 * Picks the size of a saved picture, enlarges or shrinks the pixels to it, and finds a free file
 * name from the clock. The three functions share no state, and none of them writes a file.
 */
#include "platform/sdl/screenshot.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/kit/local_time.h"
#include "platform/kit/user_folders.h"

namespace karven::sdl {

ScreenshotSize screenshot_size(int shown_width) {
    constexpr int kLeast = 1280;
    constexpr int kMost = 2560;
    // A multiple of 4 makes the height exact: 1366 becomes 1364 x 1023. Both limits are multiples
    // of 4 themselves, so 1000 gives 1280 x 960.
    const int width = std::clamp(shown_width / 4 * 4, kLeast, kMost);
    return {width, width * 3 / 4};
}

std::vector<uint8_t> scale_rgb(const std::vector<uint8_t>& rgb, int width, int height, int out_w, int out_h) {
    if (out_w <= 0 || out_h <= 0) return {};
    std::vector<uint8_t> out(static_cast<size_t>(out_w) * static_cast<size_t>(out_h) * 3);
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        return out;
    }
    for (int y = 0; y < out_h; ++y) {
        // Rounding down keeps the source row below height: from 480 to 960 rows, row 959 reads
        // 479. The product is taken in long long so that it can't overflow int.
        const size_t sy = static_cast<size_t>(static_cast<long long>(y) * height / out_h);
        for (int x = 0; x < out_w; ++x) {
            const size_t sx = static_cast<size_t>(static_cast<long long>(x) * width / out_w);
            const size_t from = (sy * static_cast<size_t>(width) + sx) * 3;
            const size_t to = (static_cast<size_t>(y) * static_cast<size_t>(out_w) + static_cast<size_t>(x)) * 3;
            std::memcpy(&out[to], &rgb[from], 3);
        }
    }
    return out;
}

std::string new_capture_name(const std::string& folder, const std::string& ending) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm local = local_time(now);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path_in(folder, std::string("karven-") + stamp);
    std::string name = base + ending;
    std::error_code ignored;
    // Names differ only by the second, so a second capture within it gets -2. An error from
    // exists() counts as a free name and ends the loop.
    for (int n = 2; std::filesystem::exists(name, ignored); ++n) name = base + "-" + std::to_string(n) + ending;
    return name;
}

}  // namespace karven::sdl
