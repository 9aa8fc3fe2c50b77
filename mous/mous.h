// MOUS: the mouse set-up routine. mouse_control resets the driver, or sets the pointer's speed
// ratio, ranges, position and look, as its operation word selects.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/mouse_driver.h"

namespace karven {

struct Platform;

// Five packed entries a * kSettingBase + b (b from 0 to kSettingBase - 1); entry k (1..5) is
// element k - 1.
using MouseSettings = std::array<int32_t, 5>;
inline constexpr int32_t kSettingBase = 2000;
constexpr int32_t packed_setting(int32_t a, int32_t b) { return a * kSettingBase + b; }

// The words of the character pattern table the pattern pointers are drawn from.
inline constexpr size_t kCharPatternWords = 2048;

// What the program shares with the mouse routine; the program creates and owns it.
struct MouseShared {
    int16_t mouse_present = 0;  // -1 a driver answered the reset, 0 none did
    std::vector<uint16_t> char_pattern_table = std::vector<uint16_t>(kCharPatternWords);
    int16_t pattern_words_per_char = 0;
};

// The fields of an operation word. Bits 0-1 are the pointer's kind; bits 2-4 the style of a text
// or pattern pointer; each bit above applies one setting, or reads the ranges and the position
// in text cells.
inline constexpr int16_t kResetDriver = 0;  // the whole word 0: reset the driver, set nothing else
inline constexpr int16_t kPointerKindMask = 0x003;
inline constexpr int16_t NoShape = 0;
inline constexpr int16_t TextPointer = 1;
inline constexpr int16_t PatternPointer = 2;
inline constexpr int16_t ShapePointer = 3;
inline constexpr int16_t kPointerStyleMask = 0x01C;
inline constexpr int kPointerStyleShift = 2;
inline constexpr int16_t ApplyRatio = 0x020;
inline constexpr int16_t ApplyPosition = 0x040;
inline constexpr int16_t ApplyXRange = 0x080;
inline constexpr int16_t ApplyYRange = 0x100;
inline constexpr int16_t CellUnits = 0x200;

void mouse_control(Platform& platform, const MouseShared& shared, const MouseSettings& settings, const int16_t& count,
                   PointerShape& shape, const int16_t& last_index, const int16_t& operation,
                   const int16_t& pointer_char, int16_t& status);

}  // namespace karven
