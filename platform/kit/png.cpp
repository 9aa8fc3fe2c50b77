#include "platform/kit/png.h"

#include <png.h>

#include <cstring>

namespace karven {

bool encode_png(const std::vector<uint8_t>& rgb, int width, int height, std::vector<uint8_t>& png, std::string& error) {
    png.clear();
    constexpr int kLargestSide = 1 << 20;  // a row's bytes stay within the range of int
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        rgb.size() / 3 / static_cast<size_t>(width) < static_cast<size_t>(height)) {
        error = "the picture is smaller than " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const png_int_32 row_bytes = width * 3;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), row_bytes, nullptr) != 0) {
        png.resize(size);
        if (png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), row_bytes, nullptr) != 0) {
            png.resize(size);
            return true;
        }
    }
    error = image.message[0] != '\0' ? image.message : "the encoder failed";
    png_image_free(&image);
    png.clear();
    return false;
}

}  // namespace karven
