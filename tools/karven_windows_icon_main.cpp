// karven-windows-icon --out FILE.ico --sizes "SIZE...": writes the Windows programs' icon, the
// game's icon (tools/icons.h) of each size in one file. Run by the Windows build on the machine
// that builds; not installed.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/pictures.h"
#include "platform/kit/files.h"
#include "platform/kit/png.h"
#include "tools/icons.h"
#include "tools/windows_icon.h"

int main(int argc, char** argv) {
    karven::IconArguments arguments;
    arguments.largest = 256;  // the most an icon file holds
    std::string error;
    if (!karven::read_icon_arguments(argc, argv, arguments, error)) {
        std::fprintf(stderr,
                     "karven-windows-icon: %s (usage: karven-windows-icon --out FILE.ico --sizes \"SIZE...\")\n",
                     error.c_str());
        return 2;
    }
    const std::vector<uint8_t> picture = karven::transmitter_picture_rgb();
    std::vector<karven::IconImage> images;
    for (const int size : arguments.sizes) {
        karven::IconImage image;
        image.size = size;
        const std::vector<uint8_t> rgba =
            karven::icon_rgba(picture, karven::kPictureWidth, karven::kPictureHeight, size);
        if (!karven::encode_png_rgba(rgba, size, size, image.png, error)) {
            std::fprintf(stderr, "karven-windows-icon: cannot draw the %d px icon: %s\n", size, error.c_str());
            return 1;
        }
        images.push_back(std::move(image));
    }
    if (!karven::write_whole_file(arguments.out, karven::windows_icon_file(images), error)) {
        std::fprintf(stderr, "karven-windows-icon: cannot write %s: %s\n", arguments.out.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
