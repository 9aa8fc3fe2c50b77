// KURS: the input routine. get_input waits for the keys and mouse events that its mode word
// selects while a text cursor blinks, and returns the key string, the buttons and the pointer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace karven {

struct Platform;

// The key string of a call that does not fit the display.
inline constexpr std::string_view ErrorKey = "\xFF\xFF";

void get_input(Platform& platform, const int16_t& mouse_present, int16_t& row_or_x, int16_t& column_or_y,
               const int16_t& cursor_height, const int16_t& mode_word, int16_t& button, int16_t& pointer_y,
               int16_t& pointer_x, const int16_t& cursor_colour, const int16_t& cursor_kind, std::string& key);

}  // namespace karven
