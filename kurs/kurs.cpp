#include "kurs/kurs.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "klav/klav.h"
#include "platform/platform.h"
#include "platform/video.h"

namespace karven {
namespace {

constexpr int kTextMode = 3;
constexpr int kTextRows = 25;
constexpr int kTextColumns = 80;
// What a mode word keeps when no mouse driver answered: the keyboard's events and the two ways
// of reading.
constexpr int16_t kWithoutMouse = kKeyConditions | CellCoordinates | UpperCase;
static_assert(kWithoutMouse == 0x603);
// The text cursor's type word: the first of its scan lines in the high byte, the last in the low
// byte; bit 5 of the first hides it. A cursor of h lines ends at the last line of the 8-line cell.
constexpr int kLastScanLine = 7;
constexpr int kHiddenCursor = 0x20;

int floor_div(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// What stays fixed for one call of get_input.
struct Call {
    const int16_t& mouse_present;
    const int16_t& mode_word;
    const int16_t& cursor_kind;
    int16_t effective_mode_word;
    int16_t previous_button;
    int16_t previous_x;
    int16_t previous_y;
};

// One look at the keyboard and the mouse; true when the wait is over.
bool poll_input(Platform& platform, const Call& call, int16_t& button, int16_t& pointer_y, int16_t& pointer_x,
                std::string& key) {
    key.clear();
    int16_t finished = -1;
    int16_t shift_state = 0;

    const int byte = platform.console_input();
    if (byte >= 0) {
        key += static_cast<char>(byte);
        // The second byte of an extended key is taken without asking whether one waits.
        if (byte == 0) key += static_cast<char>(std::max(platform.console_input(), 0));
    }
    shift_state = platform.shift_state();
    if (call.mouse_present != 0) {
        const MouseStatus look = platform.mouse_status();
        button = look.buttons;
        pointer_x = look.x;
        pointer_y = look.y;
        if ((call.effective_mode_word & CellCoordinates) != 0) {
            pointer_x = static_cast<int16_t>(floor_div(look.x, 8) + 1);
            pointer_y = static_cast<int16_t>(floor_div(look.y, call.cursor_kind < 0 ? 14 : 8) + 1);
        }
    }
    filter_keystroke(platform, call.previous_button, call.previous_x, call.previous_y, button, pointer_y, pointer_x,
                     shift_state, call.mode_word, call.effective_mode_word, call.cursor_kind, finished, key);
    return finished == -1;
}

}  // namespace

void get_input(Platform& platform, const int16_t& mouse_present, int16_t& row_or_x, int16_t& column_or_y,
               const int16_t& cursor_height, const int16_t& mode_word, int16_t& button, int16_t& pointer_y,
               int16_t& pointer_x, const int16_t& cursor_colour, const int16_t& cursor_kind, std::string& key) {
    const int16_t effective = mouse_present != 0 ? mode_word : static_cast<int16_t>(mode_word & kWithoutMouse);
    const bool mouse_conditions = (effective & kMouseConditions) != 0;
    const int h = (effective & kKeyConditions) != 0 ? cursor_height : 0;

    const bool text_screen = current_video_mode(platform.screen) == kTextMode;
    if (h > 14 || (text_screen && cursor_kind < 0) || (!text_screen && cursor_kind >= 0)) {
        key = ErrorKey;
        return;
    }

    const Call call{mouse_present, mode_word, cursor_kind, effective, button, pointer_x, pointer_y};
    MouseDriver& mouse = platform.mouse;
    // Three shows make the pointer visible after any number of earlier calls, each of which
    // leaves one or two hides behind.
    if (mouse_conditions)
        for (int i = 0; i < 3; ++i) mouse.show();

    std::array<std::array<int, 14>, 8> saved_pixels{};  // [u][v]: column from the left, row up from the bottom

    if (cursor_kind < 0) {
        int left = 0, bottom = 0;
        if ((effective & CellCoordinates) != 0) {
            left = 8 * column_or_y - 8;
            bottom = 14 * row_or_x - 1;
        } else {
            left = row_or_x - 3;
            bottom = column_or_y + 6;
        }
        const Point top_left{left, bottom - h + 1};
        const Point bottom_right{left + 7, bottom};
        const auto put_back = [&] {
            for (int u = 0; u < 8; ++u)
                for (int v = 0; v < h; ++v) platform.screen.set_pixel({left + u, bottom - v}, saved_pixels[u][v]);
        };

        int blink_phase = 0;
        if (mouse_conditions) mouse.hide();
        for (int u = 0; u < 8; ++u)
            for (int v = 0; v < h; ++v) saved_pixels[u][v] = platform.screen.get_pixel({left + u, bottom - v});
        if (mouse_conditions) mouse.show();

        for (;;) {
            if (h > 0) {
                if (blink_phase == 0)
                    platform.screen.fill_box(top_left, bottom_right, std::abs(static_cast<int>(cursor_colour)) % 16);
                else
                    put_back();
            }
            if (poll_input(platform, call, button, pointer_y, pointer_x, key)) break;
            blink_phase = 1 - blink_phase;
        }
        if (h > 0) {
            if (mouse_conditions) mouse.hide();
            put_back();
        }
    } else {
        if (row_or_x < 1) row_or_x = 1;
        if (row_or_x > kTextRows) row_or_x = kTextRows;
        if (column_or_y < 1) column_or_y = 1;
        if (column_or_y > kTextColumns) column_or_y = kTextColumns;
        const int sign = (h > 0) - (h < 0);
        const int first_line = (1 - sign) * kHiddenCursor + kLastScanLine + 1 - h;
        platform.text_cursor.type = static_cast<uint16_t>((first_line * 256 + kLastScanLine) & 0xFFFF);
        do {
            platform.text_cursor.page = cursor_kind;
            platform.text_cursor.row = row_or_x - 1;
            platform.text_cursor.column = column_or_y - 1;
        } while (!poll_input(platform, call, button, pointer_y, pointer_x, key));
    }

    if (mouse_conditions) mouse.hide();
}

}  // namespace karven
