#include "platform/kit/picture.h"

#include <cstddef>

#include "platform/mouse_driver.h"
#include "platform/screen.h"

namespace karven {
namespace {

// The driver's graphics pointer over the attributes, as the hardware cursor of a PC mouse driver
// is drawn: the screen mask keeps or clears the pixel, the pointer mask then inverts it. Bit 15 of
// each mask word is the leftmost column.
void draw_pointer(std::vector<uint8_t>& attributes, int width, int height, const MouseDriver& mouse) {
    const PointerShape& shape = mouse.shape();
    const int left = mouse.x() - mouse.hot_x();
    const int top = mouse.y() - mouse.hot_y();
    for (int row = 0; row < 16; ++row) {
        const int y = top + row;
        if (y < 0 || y >= height) continue;
        for (int col = 0; col < 16; ++col) {
            const int x = left + col;
            if (x < 0 || x >= width) continue;
            const auto bit = static_cast<uint16_t>(0x8000u >> col);
            uint8_t& a = attributes[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            const uint8_t keep = (shape[static_cast<size_t>(row)] & bit) ? 0xF : 0;
            const uint8_t invert = (shape[static_cast<size_t>(16 + row)] & bit) ? 0xF : 0;
            a = static_cast<uint8_t>((a & keep) ^ invert);
        }
    }
}

}  // namespace

void compose_attributes(const Screen& screen, const MouseDriver& mouse, std::vector<uint8_t>& attributes) {
    const int width = screen.width();
    const int height = screen.height();
    attributes.assign(screen.pixels().begin(), screen.pixels().end());
    attributes.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // In the text mode the driver's text pointer would stand in a character cell; the picture
    // there is the cleared buffer alone.
    if (mouse.visible() && !screen.is_text_mode()) draw_pointer(attributes, width, height, mouse);
}

namespace {

// The picture with `channels` bytes a pixel: red, green, blue, then 255 for a fourth.
std::vector<uint8_t> compose(const Screen& screen, const MouseDriver& mouse, size_t channels) {
    std::vector<uint8_t> attributes;
    compose_attributes(screen, mouse, attributes);

    std::array<std::array<uint8_t, 3>, 16> colours;
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = colour_rgb(screen.palette()[i]);
    std::vector<uint8_t> out(attributes.size() * channels, 255);
    for (size_t i = 0; i < attributes.size(); ++i) {
        const std::array<uint8_t, 3>& c = colours[attributes[i] & 0xF];
        uint8_t* pixel = &out[channels * i];
        pixel[0] = c[0];
        pixel[1] = c[1];
        pixel[2] = c[2];
    }
    return out;
}

}  // namespace

std::vector<uint8_t> compose_rgb(const Screen& screen, const MouseDriver& mouse) { return compose(screen, mouse, 3); }

std::vector<uint8_t> compose_rgba(const Screen& screen, const MouseDriver& mouse) { return compose(screen, mouse, 4); }

}  // namespace karven
