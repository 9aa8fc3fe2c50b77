/*
 * Takes the program from an empty state to play: mouse, pointer shapes, graphics mode, captured
 * pictures, help panel, then the first game. The steps share GameState and rely on their order, as
 * the pictures and the panel are drawn only once the graphics mode is set. The move loop has no
 * exit of its own, so control leaves start_up only by an exception.
 */
#include "game/game.h"
#include "game/library_words.h"
#include "game/pictures.h"
#include "game/state.h"
#include "grap/grap.h"
#include "mous/mous.h"
#include "platform/platform.h"

namespace karven {
namespace {

// Pointer masks, rows 1-13 (words 17-29); rows 0, 14 and 15 stay clear.
constexpr std::array<uint16_t, 13> kGamePointerRows = {0x0000, 0x0000, 0x07C0, 0x0920, 0x1110, 0x2108, 0x4104,
                                                       0xFFFE, 0x4104, 0x2108, 0x1110, 0x0920, 0x07C0};
constexpr std::array<uint16_t, 13> kDialogPointerRows = {0x8210, 0x8220, 0x4440, 0x2880, 0x1100, 0x1200, 0x0400,
                                                         0x0882, 0x10C2, 0x20A2, 0x0092, 0x008A, 0x0086};

}  // namespace

void Game::start_up() {
    GameState& s = *state_;
    Screen& screen = platform_.screen;

    // These zeros last in words 16, 30 and 31 of each shape, which the loops below leave alone.
    s.game_pointer.fill(0);
    s.dialog_pointer.fill(0);
    s.game_mouse_settings.fill(0);
    s.dialog_mouse_settings.fill(0);
    s.mouse = MouseShared{};

    platform_.seed_random(static_cast<double>(platform_.seconds_since_midnight()));

    // The reset reads neither the settings nor the shape; its answer lands in mouse_present.
    mouse_control(platform_, s.mouse, s.game_mouse_settings, 5, s.game_pointer, 31, kResetMouse, 0,
                  s.mouse.mouse_present);

    s.game_mouse_settings = kPlayMouseSettings;
    s.dialog_mouse_settings = kQuestionMouseSettings;
    for (int w = 0; w < 16; ++w) {
        s.game_pointer[w] = 0xFFFF;
        s.dialog_pointer[w] = 0xFFFF;
    }
    for (size_t k = 0; k < kGamePointerRows.size(); ++k) {
        s.game_pointer[17 + k] = kGamePointerRows[k];
        s.dialog_pointer[17 + k] = kDialogPointerRows[k];
    }

    s.help_x = 360;
    s.help_y = 11;
    s.help_step = 10;
    s.grid_colour = 8;
    s.mark_colour = 5;
    s.text_colour = 1;
    s.background_colour = 3;

    screen.set_mode(VideoMode::Graphics640x350);
    screen.set_colors(s.text_colour, s.background_colour);
    screen.clear();
    draw_pictures();
    // The pictures are already captured, so this second clear can wipe the corner they were drawn
    // in.
    screen.set_colors(s.text_colour, s.background_colour);
    screen.clear();

    screen.fill_box({340, 0}, {625, 349}, 2);
    screen.fill_box({350, 3}, {615, 347}, 7);
    for (const std::string& line : s.texts.help_lines) {
        s.text_line = line;
        draw_help_line();
    }
    // The 31 help lines start at y 11 and step by 10, so the last is at 311 and the hints follow
    // at 321, 330 and 339.
    for (size_t k = 0; k < s.texts.exit_hint.size(); ++k) {
        draw(s.texts.exit_hint[k], s.help_x + 20, 321.0f + 9.0f * static_cast<float>(k), 4, -1, 1);
    }
    draw(s.texts.legend, 67, 325, s.text_colour, -1, 1);

    new_game();
    move_loop();
}

// Both pictures are drawn in the screen's corner and captured from there, 31 x 27 pixels.
void Game::draw_pictures() {
    GameState& s = *state_;
    Screen& screen = platform_.screen;

    draw_receiver_picture(screen);
    s.receiver_picture = screen.capture_block({0, 0}, kPictureFar);
    // Its first box fills the whole rectangle, so nothing of the Receiver is left in this capture.
    draw_transmitter_picture(screen);
    s.transmitter_picture = screen.capture_block({0, 0}, kPictureFar);
}

// Takes its line from text_line and leaves help_y at the next one, so help_y must be set before
// the first call.
void Game::draw_help_line() {
    GameState& s = *state_;
    draw(s.text_line, s.help_x, s.help_y, 8, -1, 1);
    s.help_y += s.help_step;
}

}  // namespace karven
