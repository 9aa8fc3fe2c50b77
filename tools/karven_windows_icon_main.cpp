// karven-windows-icon FILE.ico SIZE...: writes the Windows programs' icon, the desktop icon of
// each size in one file. Run by the Windows build on the machine that builds; not installed.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game/pictures.h"
#include "platform/kit/files.h"
#include "platform/kit/png.h"
#include "tools/desktop_icon.h"
#include "tools/windows_icon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: karven-windows-icon FILE.ico SIZE...\n", stderr);
        return 2;
    }
    const std::vector<uint8_t> picture = karven::transmitter_picture_rgb();
    std::vector<karven::IconImage> images;
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || size < 1 || size > 256) {
            std::fprintf(stderr, "karven-windows-icon: '%s' is not a size from 1 to 256\n", argv[i]);
            return 2;
        }
        karven::IconImage image;
        image.size = static_cast<int>(size);
        std::string error;
        const std::vector<uint8_t> rgba =
            karven::desktop_icon_rgba(picture, karven::kPictureWidth, karven::kPictureHeight, image.size);
        if (!karven::encode_png_rgba(rgba, image.size, image.size, image.png, error)) {
            std::fprintf(stderr, "karven-windows-icon: cannot draw the %ld px icon: %s\n", size, error.c_str());
            return 1;
        }
        images.push_back(std::move(image));
    }
    std::string error;
    if (!karven::write_whole_file(argv[1], karven::windows_icon_file(images), error)) {
        std::fprintf(stderr, "karven-windows-icon: cannot write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
