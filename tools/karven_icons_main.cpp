// karven-icons DIR SIZE...: writes DIR/karven-SIZE.png for each size, the game's Transmitter
// picture as a square desktop icon. Run by the build; not installed.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/pictures.h"
#include "platform/kit/files.h"
#include "platform/kit/png.h"
#include "tools/desktop_icon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: karven-icons DIR SIZE...\n", stderr);
        return 2;
    }
    const std::vector<uint8_t> picture = karven::transmitter_picture_rgb();
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || size < 1 || size > 1024) {
            std::fprintf(stderr, "karven-icons: '%s' is not a size from 1 to 1024\n", argv[i]);
            return 2;
        }
        const int n = static_cast<int>(size);
        std::vector<uint8_t> rgba = karven::desktop_icon_rgba(picture, karven::kPictureWidth, karven::kPictureHeight, n);
        const std::string path = std::string(argv[1]) + "/karven-" + std::to_string(n) + ".png";
        std::vector<uint8_t> png;
        std::string error;
        if (!karven::encode_png_rgba(rgba, n, n, png, error) || !karven::write_whole_file(path, png, error)) {
            std::fprintf(stderr, "karven-icons: cannot write %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
