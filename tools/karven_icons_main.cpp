// karven-icons --out DIR --sizes "SIZE...": writes DIR/karven-SIZE.png for each size, the game's
// icon (tools/icons.h). The build runs it for the desktop's icons and the page's; not installed.
#include <cstdio>
#include <string>
#include <vector>

#include "game/pictures.h"
#include "platform/kit/files.h"
#include "platform/kit/png.h"
#include "tools/icons.h"

int main(int argc, char** argv) {
    karven::IconArguments arguments;
    std::string error;
    if (!karven::read_icon_arguments(argc, argv, arguments, error)) {
        std::fprintf(stderr, "karven-icons: %s (usage: karven-icons --out DIR --sizes \"SIZE...\")\n", error.c_str());
        return 2;
    }
    const std::vector<uint8_t> picture = karven::transmitter_picture_rgb();
    for (const int size : arguments.sizes) {
        const std::vector<uint8_t> rgba =
            karven::icon_rgba(picture, karven::kPictureWidth, karven::kPictureHeight, size);
        const std::string path = arguments.out + "/karven-" + std::to_string(size) + ".png";
        std::vector<uint8_t> png;
        if (!karven::encode_png_rgba(rgba, size, size, png, error) || !karven::write_whole_file(path, png, error)) {
            std::fprintf(stderr, "karven-icons: cannot write %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
