/*
 * Deals the board of a game and works out what each fix on it gives, with all positions, marks and
 * points kept in the shared GameState. new_game draws the nine by nine Field and hides the
 * Transmitters; make_fix then leads either to find_transmitter, when the Receiver stands on one,
 * or to take_bearing, which draws and charges. Cells are whole numbers from 1 to 9 held as floats,
 * 32 pixels wide and 28 high on the screen. A game ends through end_game, which may deal the next
 * one, or through reach_limit, which leaves by the exception closing_screen throws.
 */
#include <cmath>
#include <string>

#include "game/game.h"
#include "game/library_words.h"
#include "game/state.h"
#include "klav/klav.h"
#include "mous/mous.h"
#include "platform/numbers.h"
#include "platform/platform.h"

namespace karven {
namespace {

// A random number from 0 up to but not including 1 gives a whole number from 1 to 9: 0 gives 1,
// 0.5 gives floor(5.5) = 5.
float random_coordinate(Platform& platform) { return std::floor(platform.next_random() * 9.0f + 1.0f); }

Point point(float x, float y) { return {round_half_even(x), round_half_even(y)}; }

}  // namespace

void Game::new_game() {
    GameState& s = *state_;
    Screen& screen = platform_.screen;

    s.fix_cost = 1;
    s.score = 0;  // the result line reports the points of this game alone
    screen.fill_box({0, 0}, {320, 300}, 0);
    screen.draw_line({24, 36}, {312, 36}, s.grid_colour);
    screen.draw_line({24, 36}, {24, 288}, s.grid_colour);

    s.receiver.column = random_coordinate(platform_);
    s.receiver.row = random_coordinate(platform_);
    s.picture_cell = s.receiver;
    s.found_marks.fill(0);

    // Line k is the far edge of cell k - 1, so the labels run from 1 to 9. For k = 2 the label is
    // 1, the row line lies at y = 64 and the column line at x = 57.
    for (int k = 2; k <= 10; ++k) {
        const std::string label = decimal_text(k - 1);
        draw(label, 3, static_cast<float>(28 * k - 7), s.text_colour, -1, 1);
        screen.draw_line({24, 28 * k + 8}, {312, 28 * k + 8}, s.grid_colour);
        draw(label, static_cast<float>(32 * k - 31), 21, s.text_colour, -1, 1);
        screen.draw_line({32 * k - 7, 36}, {32 * k - 7, 288}, s.grid_colour);
    }

    hide_transmitters();
    // The watcher is told only after the Transmitters are placed, so it sees the whole deal.
    if (watch_.game_dealt) watch_.game_dealt(s);

    screen.put_block({28, 312}, s.receiver_picture, PutMode::Copy);
    screen.put_block({164, 312}, s.transmitter_picture, PutMode::Copy);
    put_picture(s.receiver, false);
    screen.set_palette(15, 12);
    // Keys typed before the board was ready are read and dropped, or they would count as input to
    // the new game.
    while (!platform_.read_key().empty()) {
    }
    mouse_control(platform_, s.mouse, s.game_mouse_settings, 5, s.game_pointer, 31, kSetPointer, 1, s.status_code);
}

// The Receiver's cell is not excluded: a Transmitter may lie under it from the start.
void Game::hide_transmitters() {
    GameState& s = *state_;
    for (int i = 0; i < kTransmitterCount; ++i) {
        Cell candidate;
        bool taken = true;
        while (taken) {
            candidate.column = random_coordinate(platform_);
            candidate.row = random_coordinate(platform_);
            taken = false;
            // Only entries below i belong to this deal; the later ones may still hold cells of the
            // game before. A clash draws both coordinates again, so the loop can end only while
            // some of the 81 cells are free.
            for (int j = 0; j < i; ++j) taken = taken || s.transmitters[j] == candidate;
        }
        s.transmitters[i] = candidate;
    }
}

void Game::make_fix() {
    GameState& s = *state_;
    // A fix happens where the player sees the Receiver: a row digit still waiting for its column
    // is dropped, else the count and the marks would land on different cells.
    s.receiver = s.picture_cell;
    s.digit_count = 0;

    s.bearing_count = 0;
    for (int i = 0; i < kTransmitterCount; ++i) {
        const float dx = std::fabs(s.transmitters[i].column - s.receiver.column);
        const float dy = std::fabs(s.transmitters[i].row - s.receiver.row);
        if (dx == 0 && dy == 0) {
            // This return leaves bearing_count partway through the Transmitters and skips
            // take_bearing, so nothing is charged.
            find_transmitter(i);
            return;
        }
        // A Transmitter counts when it shares the column, the row or a diagonal. From column 3,
        // row 4, one at column 6, row 7 counts (3 and 3), one at column 6, row 5 does not (3 and
        // 1). Those already found still count, and comparing floats exactly works because they
        // hold whole numbers.
        if (dx == 0 || dy == 0 || dx == dy) ++s.bearing_count;
    }
    take_bearing();
}

// A find is free: no number, no lines, and the top line keeps the last bearing.
void Game::find_transmitter(int i) {
    GameState& s = *state_;
    if (s.found_marks[i] == 1) {
        tell_fix(FixSeen::Kind::Again, 0);
        return;
    }
    put_picture(s.picture_cell, false);
    put_picture(s.picture_cell, true);
    put_picture(s.picture_cell, false);
    s.found_marks[i] = 1;
    float found = 0;
    for (float mark : s.found_marks) found += mark;
    tell_fix(FixSeen::Kind::Found, 0);
    // Each mark is 0 or 1, so the sum is the number found. This has to stay the last step:
    // end_game may deal a new game, and code after it would act on that one.
    if (found >= kTransmitterCount) end_game();
}

void Game::take_bearing() {
    GameState& s = *state_;
    Screen& screen = platform_.screen;
    const Cell cell = s.receiver;

    put_picture(s.picture_cell, false);
    const std::string number = std::to_string(s.bearing_count);
    draw(number, 32 * cell.column + 8, 28 * cell.row + 20, s.mark_colour, -1, 2);
    draw(number, 32 * cell.column + 9, 28 * cell.row + 21, s.mark_colour, -1, 2);

    // Row 4, column 7 gives 47, the row digit first.
    const long code = round_half_even(10 * cell.row + cell.column);
    s.text_line = "(" + std::to_string(code) + ") -" + decimal_text(s.bearing_count) + "    ";
    screen.fill_box({0, 0}, {160, 13}, 0);
    draw(s.text_line, 11, 7, s.text_colour, -1, 1);

    draw_bearing_lines(cell);
    // From a cost of 1, bearings of 2, 0, 1 and 0 are charged 1, 2, 2 and 4, a score of 9.
    if (s.bearing_count == 0) s.fix_cost *= 2;  // the doubled cost is charged from this fix on
    put_picture(s.picture_cell, false);
    s.score += s.fix_cost;
    tell_fix(FixSeen::Kind::Bearing, round_half_even(s.fix_cost));
    // Comes after tell_fix because reach_limit does not return: the watcher would miss the last
    // fix.
    if (s.score >= 1000) reach_limit();
}

void Game::tell_fix(FixSeen::Kind kind, int charged) {
    if (!watch_.fix_made) return;
    const GameState& s = *state_;
    FixSeen fix;
    fix.column = round_half_even(s.receiver.column);
    fix.row = round_half_even(s.receiver.row);
    fix.kind = kind;
    fix.count = s.bearing_count;
    fix.charged = charged;
    fix.score = round_half_even(s.score);
    watch_.fix_made(fix);
}

void Game::draw_bearing_lines(Cell cell) {
    Screen& screen = platform_.screen;
    const int colour = state_->mark_colour;
    constexpr uint16_t kDotted = 0xCCCC;
    const float c = cell.column;
    const float r = cell.row;

    // The ends stay one pixel inside the Field's edges at 36 and 288 and at 24 and 312, so the
    // frame is not drawn over.
    screen.draw_line(point(32 * c + 10, 37), point(32 * c + 10, 287), colour, kDotted);
    screen.draw_line(point(25, 28 * r + 23), point(311, 28 * r + 23), colour, kDotted);

    // Each diagonal runs from edge to edge of the Field through the cell; a corner cell's short
    // diagonal is drawn across that one cell.
    Cell a = cell;
    while (a.column != 1 && a.row != 1) a = {a.column - 1, a.row - 1};
    Cell b = cell;
    while (b.column != 9 && b.row != 9) b = {b.column + 1, b.row + 1};
    // For column 3, row 5 the walks end at column 1, row 3 and column 7, row 9, which gives a line
    // from (26, 93) to (249, 288).
    screen.draw_line(point(32 * a.column - 6, 28 * a.row + 9), point(32 * b.column + 25, 28 * b.row + 36), colour,
                     kDotted);

    a = cell;
    while (a.column != 1 && a.row != 9) a = {a.column - 1, a.row + 1};
    b = cell;
    while (b.column != 9 && b.row != 1) b = {b.column + 1, b.row - 1};
    screen.draw_line(point(32 * a.column - 6, 28 * a.row + 35), point(32 * b.column + 24, 28 * b.row + 9), colour,
                     kDotted);
}

void Game::reach_limit() {
    GameState& s = *state_;
    platform_.screen.fill_box({0, 0}, {330, 15}, 0);
    s.text_line = s.texts.reprimand;
    draw(s.text_line, 9, 7, 4, 3, 2);
    platform_.beep();
    wait_seconds(platform_, 4.0);
    closing_screen();
}

void Game::end_game() {
    GameState& s = *state_;
    // The line is made before new_game sets the score back to 0.
    s.text_line = result_line(s.texts, round_half_even(s.score));

    platform_.screen.fill_box({0, 0}, {330, 15}, 0);
    draw(s.text_line, 13, 7, s.grid_colour, -1, 1);
    // Returns only when the player stays; a confirmed exit throws ProgramEnd from closing_screen,
    // and new_game is not reached.
    confirm_exit();
    new_game();
}

}  // namespace karven
