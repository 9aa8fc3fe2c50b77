// KLAV: the keystroke filter (Russian layout under Scroll Lock, upper case, finish conditions,
// the pacing pause on graphics screens) and the timed wait.
#pragma once

#include <cstdint>
#include <string>

namespace karven {

struct Platform;

// The bits of a mode word, shared with get_input. Bits 0-8 each name an event that ends the
// wait; the two above them change how the wait reads its input.
inline constexpr int16_t FinishOnChar = 0x001;
inline constexpr int16_t FinishOnExtendedKey = 0x002;
inline constexpr int16_t FinishOnLeftDown = 0x004;
inline constexpr int16_t FinishOnRightDown = 0x008;
inline constexpr int16_t FinishOnLeftUp = 0x010;
inline constexpr int16_t FinishOnRightUp = 0x020;
inline constexpr int16_t FinishOnLeftChange = 0x040;
inline constexpr int16_t FinishOnRightChange = 0x080;
inline constexpr int16_t FinishOnMove = 0x100;
inline constexpr int16_t CellCoordinates = 0x200;  // the pointer in text cells, 1-based
inline constexpr int16_t UpperCase = 0x400;        // letters a-z given as A-Z

// The events of the keyboard, those of the mouse, and all of them.
inline constexpr int16_t kKeyConditions = FinishOnChar | FinishOnExtendedKey;
inline constexpr int16_t kMouseConditions = FinishOnLeftDown | FinishOnRightDown | FinishOnLeftUp | FinishOnRightUp |
                                            FinishOnLeftChange | FinishOnRightChange | FinishOnMove;
inline constexpr int16_t kFinishConditions = kKeyConditions | kMouseConditions;
static_assert(kMouseConditions == 0x1FC && kFinishConditions == 0x1FF);

void filter_keystroke(Platform& platform, const int16_t& previous_button, const int16_t& previous_x,
                      const int16_t& previous_y, const int16_t& button, const int16_t& pointer_y,
                      const int16_t& pointer_x, const int16_t& shift_state, const int16_t& mode_word,
                      const int16_t& effective_mode_word, const int16_t& cursor_kind, int16_t& finished,
                      std::string& key);

// Waits until the clock has advanced by more than seconds.
void wait_seconds(Platform& platform, const double& seconds);

}  // namespace karven
