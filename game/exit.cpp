#include <string>

#include "game/game.h"
#include "game/library_words.h"
#include "game/program_end.h"
#include "game/state.h"
#include "kurs/kurs.h"
#include "mous/mous.h"
#include "platform/platform.h"
#include "platform/time_of_day.h"

namespace karven {

void Game::confirm_exit() {
    GameState& s = *state_;
    Screen& screen = platform_.screen;

    mouse_control(platform_, s.mouse, s.dialog_mouse_settings, 5, s.dialog_pointer, 31, kSetPointer, 1, s.status_code);
    screen.set_palette(15, 8);
    screen.fill_box({180, 0}, {330, 15}, 0);
    draw(s.texts.exit_question, 185, 7, 4, -1, 1);

    int16_t row = 1;
    int16_t column = 38;
    s.asking = true;
    get_input(platform_, s.mouse.mouse_present, row, column, 2, kWaitForAnswer, s.mouse_button, s.mouse_y, s.mouse_x, 4,
              -1, s.text_line);
    s.asking = false;
    // Only "N" stays: every other key confirms, so does the left button; the right button, alone
    // or with the left, answers with no key and stays too.
    if ((s.text_line != "N" && !s.text_line.empty()) || s.mouse_button == 1) closing_screen();

    if (s.mouse_button != 0) {
        int16_t scratch_row = 1;
        int16_t scratch_column = 1;
        int16_t scratch_y = 0;
        int16_t scratch_x = 0;
        std::string scratch_key = "0";
        get_input(platform_, s.mouse.mouse_present, scratch_row, scratch_column, 0, kWaitForRightUp, s.mouse_button,
                  scratch_y, scratch_x, 4, -1, scratch_key);
    }
    screen.set_palette(15, 12);
    screen.fill_box({180, 0}, {330, 15}, 0);
    mouse_control(platform_, s.mouse, s.game_mouse_settings, 5, s.game_pointer, 31, kSetPointer, 1, s.status_code);
}

void Game::closing_screen() {
    GameState& s = *state_;
    Screen& screen = platform_.screen;
    const GameTexts& t = s.texts;

    // Passing through the small mode clears the screen and restores the default palette.
    screen.set_mode(VideoMode::Graphics320x200);
    screen.set_mode(VideoMode::Graphics640x350);

    // Each line twice, the second copy a pixel up and left, for thicker strokes.
    draw(t.title, 93, 53, 15, 9, 4);
    draw(t.title, 92, 52, 15, -1, 4);
    draw(t.credit, 53, 123, 15, 9, 4);
    draw(t.credit, 52, 122, 15, -1, 4);
    draw(t.place_and_year, 179, 193, 15, 9, 4);
    draw(t.place_and_year, 178, 192, 15, -1, 4);
    screen.fill_box({281, 223}, {338, 295}, 1);
    for (int k = 1; k <= 9; ++k) draw(t.monogram[k - 1], 284, static_cast<float>(220 + 8 * k), 14, -1, 1);

    // Until a key or 4 seconds; a wait that spans midnight still ends on time.
    const float start_s = platform_.seconds_since_midnight();
    for (;;) {
        const bool key = !platform_.read_key().empty();
        if (key || seconds_since(start_s, platform_.seconds_since_midnight()) >= 4) break;
    }

    screen.set_mode(VideoMode::Text80x25);
    platform_.text_cursor.page = 0;
    throw ProgramEnd{};
}

}  // namespace karven
