// The game: start-up, the Field and its rules, the move loop, the exit question and the closing
// screen, as one object over a Platform.
#pragma once

#include <memory>

namespace karven {

struct Platform;

class Game {
public:
    explicit Game(Platform& platform);
    ~Game();

    // Runs the program from start-up to its end and returns its exit code (0).
    int run();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace karven
