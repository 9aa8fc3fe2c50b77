// karven-draw as a function: the whole command, from its arguments to its exit status, with the
// output on std::cout and messages on std::cerr. main calls it; the fuzz tests call it too.
#pragma once

namespace karven {

int karven_draw(int argc, char** argv);

}  // namespace karven
