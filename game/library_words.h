// The words the game hands the library routines: mouse_control's operations, get_input's mode
// words and the packed mouse settings, each built from its named bits, its number beside it.
#pragma once

#include <cstdint>

#include "klav/klav.h"
#include "mous/mous.h"

namespace karven {

// mouse_control
inline constexpr int16_t kResetMouse = kResetDriver;  // 0
// The graphics pointer with its speed ratio, start position and both ranges, in pixels.
inline constexpr int16_t kSetPointer = ShapePointer | ApplyRatio | ApplyPosition | ApplyXRange | ApplyYRange;  // 483
static_assert(kSetPointer == 483);

// get_input
// A move: a character, an extended key or either button down ends the wait.
inline constexpr int16_t kWaitForMove =
    FinishOnChar | FinishOnExtendedKey | FinishOnLeftDown | FinishOnRightDown;  // 15
static_assert(kWaitForMove == 15);
// The answer to the exit question: a character (upper-cased) or either button down, the cursor
// placed by text cell.
inline constexpr int16_t kWaitForAnswer =
    FinishOnChar | FinishOnLeftDown | FinishOnRightDown | CellCoordinates | UpperCase;  // 1549
static_assert(kWaitForAnswer == 1549);
inline constexpr int16_t kWaitForRightUp = FinishOnRightUp;  // 32
// Until the pressed button is up: button 1 gives 16, 2 gives 32, 3 (both) gives 48, ended by
// whichever is released first.
constexpr int16_t wait_for_release(int16_t button) { return static_cast<int16_t>(FinishOnLeftUp * button); }
static_assert(wait_for_release(1) == 16 && wait_for_release(2) == 32 && wait_for_release(3) == 48);

// The packed mouse settings: motion ratio (horizontal, vertical), pointer position, x range,
// y range, and the hot spot with 16 added to each coordinate.
inline constexpr MouseSettings kPlayMouseSettings = {
    packed_setting(8, 16),    // 16016: the driver's usual speed
    packed_setting(40, 50),   // 80050
    packed_setting(26, 310),  // 52310: the pointer keeps to the Field's cells
    packed_setting(38, 284),  // 76284
    packed_setting(24, 24),   // 48024: hot spot (8, 8), the middle of the cross-hair
};
inline constexpr MouseSettings kQuestionMouseSettings = {
    packed_setting(16, 32),   // 32032: half speed
    packed_setting(320, 8),   // 640008
    packed_setting(16, 330),  // 32330: along the first line only
    packed_setting(8, 8),     // 16008
    packed_setting(24, 24),   // 48024
};

}  // namespace karven
