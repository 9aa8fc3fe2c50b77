// A model of the PC mouse driver: the services the program calls (reset, show, hide, position
// and buttons, set position, ranges, pointer shapes, speed ratio) and the side the host drives
// (movement and buttons). The pointer is never drawn into the framebuffer: hosts read its shape,
// hot spot, visibility and position and draw it over the picture they show.
#pragma once

#include <array>
#include <cstdint>

namespace karven {

using PointerShape = std::array<uint16_t, 32>;  // words 0-15 screen mask, 16-31 pointer mask

struct MouseStatus {
    int16_t buttons = 0;  // bit 0 left, bit 1 right
    int16_t x = 0;
    int16_t y = 0;
};

class MouseDriver {
public:
    explicit MouseDriver(bool installed = true);

    // Service 0, reset and status: -1 when a driver is installed (and its state back to the
    // start: pointer hidden, centred, full range, ratio 8 and 16), 0 when none is.
    int16_t reset();
    // Services 1 and 2. Shows and hides nest: the pointer is visible once the shows have made up
    // for the hides; shows beyond that are not counted.
    void show();
    void hide();
    // Service 3: buttons and position (the program's look at the mouse goes through Platform).
    MouseStatus status() const;
    // Service 4: the position, kept inside the ranges.
    void set_position(int x, int y);
    // Services 7 and 8: the ranges (ends in any order); the position is brought inside.
    void set_x_range(int lo, int hi);
    void set_y_range(int lo, int hi);
    // Service 9: a graphics pointer from a 32-word shape, hot spot relative to its top-left.
    void set_graphics_pointer(int hot_x, int hot_y, const PointerShape& shape);
    // Service 0Ah with the software pointer: the text cell under the pointer shown as
    // (cell AND screen_mask) XOR pointer_mask, cell = attribute * 256 + character.
    void set_text_pointer(uint16_t screen_mask, uint16_t pointer_mask);
    // Service 0Fh: mickeys per 8 pixels, horizontal and vertical (larger = slower).
    void set_ratio(int horizontal, int vertical);

    // Host side: the pointer moved to pixel (x, y), kept inside the ranges (a scripted move).
    void host_move_to(int x, int y);
    // Host side: the mouse moved by this many mickeys; the pointer follows at the ratio.
    void host_motion(int mickeys_x, int mickeys_y);
    // Host side: the buttons now held, bit 0 left, bit 1 right.
    void host_buttons(int buttons);

    bool installed() const { return installed_; }
    bool visible() const { return installed_ && show_count_ >= 0; }
    int x() const { return x_; }
    int y() const { return y_; }
    int hot_x() const { return hot_x_; }
    int hot_y() const { return hot_y_; }
    const PointerShape& shape() const { return shape_; }
    // The last pointer defined was the text pointer (the reset gives the graphics arrow).
    bool text_pointer() const { return text_pointer_; }
    uint16_t text_screen_mask() const { return text_screen_mask_; }
    uint16_t text_pointer_mask() const { return text_pointer_mask_; }
    int ratio_x() const { return ratio_x_; }
    int ratio_y() const { return ratio_y_; }
    int min_x() const { return min_x_; }
    int max_x() const { return max_x_; }
    int min_y() const { return min_y_; }
    int max_y() const { return max_y_; }
    // Grows whenever something a host draws changes (visibility, position, shape).
    uint64_t version() const { return version_; }

private:
    void clamp();

    bool installed_;
    int show_count_ = -1;
    int x_ = 320;
    int y_ = 175;
    int buttons_ = 0;
    int min_x_ = 0;
    int max_x_ = 639;
    int min_y_ = 0;
    int max_y_ = 349;
    int ratio_x_ = 8;
    int ratio_y_ = 16;
    int mickey_rest_x_ = 0;  // movement not yet worth a whole pixel, in mickeys * 8
    int mickey_rest_y_ = 0;
    int hot_x_ = 0;
    int hot_y_ = 0;
    PointerShape shape_{};
    bool text_pointer_ = false;
    uint16_t text_screen_mask_ = 0xFFFF;
    uint16_t text_pointer_mask_ = 0x7700;
    uint64_t version_ = 0;
};

}  // namespace karven
