// The video services besides drawing: the current video mode number and the text cursor's
// shape and place, kept as state.
#pragma once

#include <cstdint>

namespace karven {

class Screen;

// The mode number the video services report: 3 for the 80 x 25 text mode, 16 (10h) for the
// 640 x 350 graphics mode, 13 (0Dh) for 320 x 200.
int current_video_mode(const Screen& screen);

struct TextCursor {
    uint16_t type = 0x0607;  // start line in the high byte (bit 5 hides it), end line in the low
    int page = 0;
    int row = 0;  // 0-based, as the services take them
    int column = 0;
};

}  // namespace karven
