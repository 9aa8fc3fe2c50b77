// The game: start-up, the Field and its rules, the move loop, the exit question and the closing
// screen, as one object over a Platform.
#pragma once

#include <memory>
#include <string>

#include "game/texts.h"

namespace karven {

struct Platform;
struct GameState;
struct Cell;

class Game {
public:
    // The texts are those of language, chosen here for the whole run.
    explicit Game(Platform& platform, Language language = Language::Russian);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs the program from start-up to its end and returns its exit code (0). A HostStop thrown
    // by the host passes through.
    int run();

    // The game's variables as they stand, for tests and tools that watch a run.
    const GameState& state() const { return *state_; }

private:
    // start_up.cpp
    void start_up();
    void draw_pictures();
    void draw_help_line();
    // field.cpp
    void new_game();
    void hide_transmitters();
    void make_fix();
    void find_transmitter(int i);
    void take_bearing();
    void draw_bearing_lines(Cell cell);
    void reach_limit();
    void end_game();
    // moves.cpp
    void move_loop();
    void process_key();
    void show_receiver();
    // exit.cpp
    void confirm_exit();
    [[noreturn]] void closing_screen();
    // game.cpp
    void put_picture(Cell cell, bool transmitter);
    void draw(const std::string& text, float x, float y, int colour, int background, float scale);

    Platform& platform_;
    std::unique_ptr<GameState> state_;
};

}  // namespace karven
