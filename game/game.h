// The game: start-up, the Field and its rules, the move loop, the exit question and the closing
// screen, as one object over a Platform.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/texts.h"

namespace karven {

struct Platform;
struct GameState;
struct Cell;

// A fix as a tool that follows the games of a run sees it.
struct FixSeen {
    enum class Kind { Found, Again, Bearing };
    int column = 1;  // the cell the fix was evaluated at
    int row = 1;
    Kind kind = Kind::Bearing;
    int count = 0;    // a bearing's count
    int charged = 0;  // the points it added to the Score
    int score = 0;    // the game's Score after it
};

// Told of each game's start once its field is dealt, and of each fix once it is evaluated and
// charged, before a won game's question or the limit. Nothing of the program depends on it.
struct GameWatch {
    std::function<void(const GameState&)> game_dealt;
    std::function<void(const FixSeen&)> fix_made;
};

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
    void watch(GameWatch watch) { watch_ = std::move(watch); }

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
    void tell_fix(FixSeen::Kind kind, int charged);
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
    GameWatch watch_;
};

}  // namespace karven
