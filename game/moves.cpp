#include <cmath>
#include <string>

#include "game/game.h"
#include "game/library_words.h"
#include "game/state.h"
#include "klav/klav.h"
#include "kurs/kurs.h"
#include "platform/numbers.h"
#include "platform/platform.h"

namespace karven {
namespace {

struct Step {
    uint8_t scan_code;
    int8_t column;
    int8_t row;
};

// The direction of each keypad key follows its place on the keypad: 7 8 9 / 4 _ 6 / 1 2 3.
constexpr Step kKeypadSteps[] = {
    {77, +1, 0}, {75, -1, 0}, {80, 0, +1}, {72, 0, -1}, {71, -1, -1}, {73, +1, -1}, {79, -1, +1}, {81, +1, +1},
};

bool on_field(float coordinate) { return coordinate >= 1 && coordinate <= 9; }

}  // namespace

void Game::move_loop() {
    GameState& s = *state_;
    for (;;) {
        int16_t row = 1;
        int16_t column = 1;
        get_input(platform_, s.mouse.mouse_present, row, column, 0, kWaitForMove, s.mouse_button, s.mouse_y, s.mouse_x,
                  4, -1, s.key_string);
        if (s.mouse_button != 0) {
            int16_t scratch_row = 1;
            int16_t scratch_column = 1;
            int16_t scratch_button = 0;
            int16_t scratch_y = 0;
            int16_t scratch_x = 0;
            std::string scratch_key;
            const int16_t release = wait_for_release(s.mouse_button);
            get_input(platform_, s.mouse.mouse_present, scratch_row, scratch_column, 0, release, scratch_button,
                      scratch_y, scratch_x, 0, -1, scratch_key);
            if (s.mouse_button == 2) s.key_string = "\x1b";
            if (s.mouse_button == 1) {
                const Cell clicked{std::floor((static_cast<float>(s.mouse_x) + 6) / 32),
                                   std::floor((static_cast<float>(s.mouse_y) - 9) / 28)};
                // The play pointer's range keeps clicks on the Field; one off it is no move.
                if (on_field(clicked.column) && on_field(clicked.row)) {
                    s.receiver = clicked;
                    show_receiver();
                    s.key_string = "\r";
                } else {
                    s.key_string.clear();
                }
            }
        }
        process_key();
    }
}

void Game::process_key() {
    GameState& s = *state_;
    const std::string& key = s.key_string;
    if (key.empty()) return;
    if (key.size() == 1) {
        const int code = static_cast<unsigned char>(key[0]);
        if (code == 27) {
            confirm_exit();
            return;
        }
        if (code == 13) {
            make_fix();
            return;
        }
        if (code < '1' || code > '9') {
            s.digit_count = 0;
            return;
        }
        ++s.digit_count;
        if (s.digit_count == 1) {
            s.receiver.row = static_cast<float>(code - '0');  // the picture waits for the column
            return;
        }
        s.receiver.column = static_cast<float>(code - '0');
        s.digit_count = 0;
    } else {
        const int code = static_cast<unsigned char>(key.back());
        for (const Step& step : kKeypadSteps) {
            if (step.scan_code != code) continue;
            s.receiver.column += step.column;
            s.receiver.row += step.row;
        }
    }
    // A step off one edge comes back at the opposite edge, each coordinate on its own.
    if (s.receiver.column < 1) s.receiver.column = 9;
    if (s.receiver.column > 9) s.receiver.column = 1;
    if (s.receiver.row < 1) s.receiver.row = 9;
    if (s.receiver.row > 9) s.receiver.row = 1;
    show_receiver();
}

// Takes the Receiver picture off where it stands and puts it on at the Receiver's cell.
void Game::show_receiver() {
    GameState& s = *state_;
    put_picture(s.picture_cell, false);
    put_picture(s.receiver, false);
    s.picture_cell = s.receiver;
}

}  // namespace karven
