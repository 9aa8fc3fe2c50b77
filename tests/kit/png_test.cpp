/*
 * Encodes small pictures and reads them back through libpng's simplified API, so the encoder is
 * checked by an independent decoder and not against fixed bytes. The same 3 x 2 picture goes
 * through the RGB and the RGBA encoder, then sizes that don't fit their bytes must be refused.
 */
#include "platform/kit/png.h"

#include <png.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace karven {
namespace {

TEST(EncodePng, GivesThePixelsBackWhenRead) {
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 250, 251, 252, 7, 8, 9};
    // The same six pixels with alpha: opaque, transparent and in between.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0,   255, 0,   0,   0, 0, 255, 128,
                                       1,   2, 3, 1,   250, 251, 252, 254, 7, 8, 9,   255};
    for (const bool alpha : {false, true}) {
        const std::vector<uint8_t>& pixels = alpha ? rgba : rgb;
        std::vector<uint8_t> png;
        std::string error;
        ASSERT_TRUE(alpha ? encode_png_rgba(pixels, 3, 2, png, error) : encode_png(pixels, 3, 2, png, error)) << error;

        png_image image{};
        // libpng wants a zeroed image with its version set before reading begins.
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
        EXPECT_EQ(image.width, 3u);
        EXPECT_EQ(image.height, 2u);
        // Until the next assignment, format describes the file itself; afterwards it is the layout
        // asked of the decoder.
        EXPECT_EQ((image.format & PNG_FORMAT_FLAG_ALPHA) != 0, alpha);
        image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        std::vector<uint8_t> decoded(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr));
        EXPECT_EQ(decoded, pixels);
    }
}

TEST(EncodePng, RefusesAPictureSmallerThanItsSize) {
    struct Case {
        size_t bytes;
        int width, height;
    };
    // 3 x 2 in RGB takes 18 bytes, so 17 is one short. The last case has sides whose product,
    // 2^60, overflows 32 bits.
    for (const Case& c : {Case{17, 3, 2}, Case{0, 0, 0}, Case{3, -1, 1}, Case{3, 1, 0}, Case{18, 1 << 30, 1 << 30}}) {
        // Starts non-empty to show that a refusal clears the output.
        std::vector<uint8_t> png = {1};
        std::string error;
        EXPECT_FALSE(encode_png(std::vector<uint8_t>(c.bytes), c.width, c.height, png, error))
            << c.width << " x " << c.height;
        EXPECT_NE(error, "");
        EXPECT_TRUE(png.empty());
    }
    std::vector<uint8_t> png;
    std::string error;
    EXPECT_FALSE(encode_png_rgba(std::vector<uint8_t>(18), 3, 2, png, error));  // 3 x 2 in RGB, not RGBA
}

}  // namespace
}  // namespace karven
