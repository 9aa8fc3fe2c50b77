// The web page host (emscripten): the picture on the page's canvas, keys by physical position
// (KeyboardEvent.code), the driver's pointer drawn over the picture with the browser's cursor
// hidden, the bell through WebAudio. The program keeps its polling loops: a clock reading that
// finds the clock where it was gives the browser its turn until the next step of the clock or
// the next input.
#pragma once

#include <string>

#include "platform/web/touch_aim.h"

namespace karven {

struct Platform;

// The program run on the page: a plain function, so that no library frame stands between the
// page and the program when the program yields to the browser. Each function of a PageRun is
// given its context.
using PageProgram = int (*)(Platform&, void* context);

// Reads what the program takes from the page's address (with page_parameter) before it runs;
// returns "" or a message "NAME=VALUE: what it wants", from which the page names the parameter
// in its own language.
using PageOptions = std::string (*)(void* context);

// What runs on the page, and what the page needs to know of it.
struct PageRun {
    PageProgram program = nullptr;
    PageOptions read_options = nullptr;  // may be left out
    CellGrid cells;                      // what a tap on the picture aims at
    // When given: called each time before the browser has its turn, with the program waiting, to
    // tell the page what the program is doing.
    void (*watch)(void* context) = nullptr;
    // What the functions above keep between and during runs (the program's options, its state
    // for the page), owned by the caller.
    void* context = nullptr;
};

// Runs run.program on a Platform whose host is the page and returns the program's exit status;
// the page is told of the end. Reads `?clock=SECONDS` from the page's address, then
// read_options; a bad value is shown on the page and nothing runs (status 2).
int run_in_page(const PageRun& run);

// The value of the parameter name in the page's address (?name=value); false when it has none.
bool page_parameter(const char* name, std::string& value);

// After a run that ended by itself the page offers to play again; returns once the player takes
// the offer (a button, Enter or a click), with the page ready for the next run.
void await_play_again();

}  // namespace karven
