// The one way out of the program: the closing screen throws it once the display is back in text
// mode, and Game::run catches it and returns the exit code.
#pragma once

namespace karven {

struct ProgramEnd {};

}  // namespace karven
