// MOUS: the mouse set-up routine. mouse_control resets the driver, or sets the pointer's speed
// ratio, ranges, position and look, as its operation word selects.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/mouse_driver.h"

namespace karven {

struct Platform;

// Five packed entries a * 2000 + b; entry k (1..5) is element k - 1.
using MouseSettings = std::array<int32_t, 5>;
constexpr int32_t packed_setting(int32_t a, int32_t b) { return a * 2000 + b; }
using PointerShape = PointerShapeWords;

// What the program shares with the mouse routine; the program creates and owns it.
struct MouseShared {
    int16_t mouse_present = 0;  // -1 a driver answered the reset, 0 none did
    std::vector<uint16_t> char_pattern_table = std::vector<uint16_t>(2048);  // bounds 0..2047
    int16_t pattern_words_per_char = 0;
};

// operation bits
inline constexpr int16_t NoShape = 0, TextPointer = 1, PatternPointer = 2, ShapePointer = 3;
inline constexpr int16_t ApplyRatio = 0x20, ApplyPosition = 0x40, ApplyXRange = 0x80,
                         ApplyYRange = 0x100, CellUnits = 0x200;

void mouse_control(Platform& platform, const MouseShared& shared, const MouseSettings& settings,
                   const int16_t& count, PointerShape& shape, const int16_t& last_index,
                   const int16_t& operation, const int16_t& pointer_char, int16_t& status);

}  // namespace karven
