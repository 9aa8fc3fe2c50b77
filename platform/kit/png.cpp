#include "platform/kit/png.h"

#include <png.h>

#include <cstring>

namespace karven {

namespace {

// channels: 3 for RGB, 4 for RGBA.
bool encode(const std::vector<uint8_t>& pixels, int width, int height, int channels, std::vector<uint8_t>& png,
            std::string& error) {
    png.clear();
    constexpr int kLargestSide = 1 << 20;  // a row's bytes stay within the range of int
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        pixels.size() / static_cast<size_t>(channels) / static_cast<size_t>(width) < static_cast<size_t>(height)) {
        error = "the picture is smaller than " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // No filters and a lighter compression: the game's flat colours lose little by it, and a
    // screen takes a few milliseconds instead of tens.
    image.flags = PNG_IMAGE_FLAG_FAST;
    const png_int_32 row_bytes = width * channels;
    // Encoded once, into room for the largest PNG the picture can give.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    png.resize(size);
    if (png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), row_bytes, nullptr) != 0) {
        png.resize(size);
        return true;
    }
    error = image.message[0] != '\0' ? image.message : "the encoder failed";
    png_image_free(&image);
    png.clear();
    return false;
}

}  // namespace

bool encode_png(const std::vector<uint8_t>& rgb, int width, int height, std::vector<uint8_t>& png, std::string& error) {
    return encode(rgb, width, height, 3, png, error);
}

bool encode_png_rgba(const std::vector<uint8_t>& rgba, int width, int height, std::vector<uint8_t>& png,
                     std::string& error) {
    return encode(rgba, width, height, 4, png, error);
}

}  // namespace karven
