// Font files through draw_text: the input is the file. Every status is a correct answer; what is
// checked is that it is the status the file's size and header call for, that a refused file
// draws nothing, and that nothing crashes, hangs or reads past a buffer.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_check.h"
#include "grap/grap.h"
#include "platform/screen.h"

namespace {

using karven::fuzz::require;

// One file per process, rewritten for every input; removed when the process ends normally.
const std::string& font_path() {
    static const std::string path = "/tmp/karven-fuzz-font-" + std::to_string(getpid()) + ".fnt";
    static const struct Remover {
        ~Remover() { std::remove(path.c_str()); }
    } remover;
    return path;
}

int header_word(const uint8_t* data, size_t i) {
    return static_cast<int16_t>(static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
}

// The fills that drawing text would run: the stroke code of P in the records of its codes.
int count_fills(const uint8_t* data, size_t size, const std::string& text) {
    if (size < 517) return 0;
    int n = 0;
    for (const char ch : text) {
        const auto code = static_cast<uint8_t>(ch);
        const long start = std::max(header_word(data, code + 1u), 0);
        const long end = std::min<long>(header_word(data, code + 2u), static_cast<long>(size));
        for (long i = start; i + 1 < end; i += 2) {
            const int word = data[i] | (data[i + 1] << 8);
            for (int shift = 0; shift <= 10; shift += 5) n += ((word >> shift) & 0x1F) == 25;
        }
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first and last codes, whose records border the header and the end of the file, and a
    // few between; a record that no character reads plays no part.
    static const std::string text = std::string("\x00\x01", 2) + "A0 \x80\xfe\xff";
    if (count_fills(data, size, text) > karven::fuzz::kMaxFills) return 0;
    const std::string& path = font_path();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    require(file != nullptr, "cannot write the font file");
    require(std::fwrite(data, 1, size, file) == size, "cannot write the font file");
    std::fclose(file);

    karven::Screen screen;
    screen.set_mode(karven::VideoMode::Graphics640x350);
    const float x = 40;
    const float y = 300;
    const int16_t colour = 14;
    const int16_t background = 3;
    const float scale = 1;
    const float angle = 30;  // turned, so the box edges and the glyph moves are not axis-aligned
    int16_t status = 99;
    karven::draw_text(screen, path, text, x, y, colour, background, scale, angle, status);

    const karven::fuzz::PixelScan pixels = karven::fuzz::scan(screen.pixels());
    if (size < 517) {
        require(status == 3, "a file shorter than 517 bytes is not status 3");
    } else {
        const int cell_word = header_word(data, 0);
        const bool header_ok = cell_word >= 0 && cell_word <= 4095 && header_word(data, 1) == 516;
        if (!header_ok) require(status == 4, "a bad header is not status 4");
        require(status == -1 || status == 4, "a readable file gives a status other than -1 or 4");
    }
    if (status == 3 || (status == 4 && size >= 517 && header_word(data, 1) != 516)) {
        require(pixels.blank, "a refused file drew");
    }
    require(screen.pixels().size() == 640u * 350u, "the framebuffer changed size");
    require(pixels.highest <= karven::kMaxAttribute, "a pixel above 15");
    return 0;
}
