/*
 * Maps the screen's mode to its number; a value that matches no case gets text mode's 3.
 */
#include "platform/video.h"

#include "platform/screen.h"

namespace karven {

int current_video_mode(const Screen& screen) {
    switch (screen.mode()) {
        case VideoMode::Text80x25: return 0x03;
        case VideoMode::Graphics640x350: return 0x10;
        case VideoMode::Graphics320x200: return 0x0D;
    }
    return 0x03;
}

}  // namespace karven
