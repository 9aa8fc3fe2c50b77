// The game's variables: everything start-up sets and the rules, the move loop and the exit
// question share, for the whole run. Plain data; Game owns one and its procedures work on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/texts.h"
#include "mous/mous.h"
#include "platform/screen.h"

namespace karven {

// A cell of the Field, column and row 1..9. Held as single-precision values, as the game's
// quantities are, since the random draws and the hit test produce them that way.
struct Cell {
    float column = 1;
    float row = 1;
    friend bool operator==(Cell, Cell) = default;
};

inline constexpr int kTransmitterCount = 5;

struct GameState {
    // Shared with the library routines.
    int16_t status_code = 0;  // written by draw_text and mouse_control, never read
    std::string text_line;
    MouseShared mouse;  // mouse.mouse_present: the answer of the reset at start-up
    std::string key_string;
    int16_t mouse_button = 0;  // 0 none, 1 left, 2 right, 3 both, as get_input last saw them
    int16_t mouse_x = 0;
    int16_t mouse_y = 0;
    int16_t digit_count = 0;  // coordinate digits typed of the current pair, 0 or 1

    PointerShape game_pointer{};
    PointerShape dialog_pointer{};
    MouseSettings game_mouse_settings{};
    MouseSettings dialog_mouse_settings{};

    Block receiver_picture;
    Block transmitter_picture;

    int16_t grid_colour = 0;
    int16_t mark_colour = 0;
    int16_t text_colour = 0;
    int16_t background_colour = 0;
    float help_x = 0;
    float help_y = 0;
    float help_step = 0;

    // The Field.
    Cell receiver;
    Cell picture_cell;  // where the Receiver picture stands; differs only while a digit is pending
    std::array<Cell, kTransmitterCount> transmitters{};
    std::array<float, kTransmitterCount> found_marks{};
    float fix_cost = 1;
    float score = 0;
    int16_t bearing_count = 0;
    bool asking = false;  // the exit question waits for its answer

    GameTexts texts;  // code page 866, converted once when the game is made
};

}  // namespace karven
