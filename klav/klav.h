// KLAV: the keystroke filter (Russian layout under Scroll Lock, upper case, finish conditions,
// the pacing pause on graphics screens) and the timed wait.
#pragma once

#include <cstdint>
#include <string>

namespace karven {

struct Platform;

// mode word bits, shared with get_input
inline constexpr int16_t FinishOnChar = 0x001, FinishOnExtendedKey = 0x002, FinishOnLeftDown = 0x004,
                         FinishOnRightDown = 0x008, FinishOnLeftUp = 0x010, FinishOnRightUp = 0x020,
                         FinishOnLeftChange = 0x040, FinishOnRightChange = 0x080, FinishOnMove = 0x100,
                         CellCoordinates = 0x200, UpperCase = 0x400;

void filter_keystroke(Platform& platform, const int16_t& previous_button, const int16_t& previous_x,
                      const int16_t& previous_y, const int16_t& button, const int16_t& pointer_y,
                      const int16_t& pointer_x, const int16_t& shift_state, const int16_t& mode_word,
                      const int16_t& effective_mode_word, const int16_t& cursor_kind, int16_t& finished,
                      std::string& key);

// Waits until the clock has advanced by more than seconds.
void wait_seconds(Platform& platform, const double& seconds);

}  // namespace karven
