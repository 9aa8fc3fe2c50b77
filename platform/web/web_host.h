// The web page host (emscripten): the picture on the page's canvas, keys by physical position
// (KeyboardEvent.code), the driver's pointer drawn over the picture with the browser's cursor
// hidden, the bell through WebAudio. The program keeps its polling loops: a clock reading that
// finds the clock where it was gives the browser its turn until the next step of the clock or
// the next input.
#pragma once

#include <string>

namespace karven {

struct Platform;

// The program run on the page: a plain function, so that no library frame stands between the
// page and the program when the program yields to the browser.
using PageProgram = int (*)(Platform&);

// Reads what the program takes from the page's address (with page_parameter) before it runs;
// returns "" or a message naming the parameter and the value it cannot take.
using PageOptions = std::string (*)();

// Runs program on a Platform whose host is the page and returns the program's exit status; the
// page is told of the end. Reads `?clock=SECONDS` from the page's address, then read_options
// (when given); a bad value is shown on the page and nothing runs (status 2).
int run_in_page(PageProgram program, PageOptions read_options = nullptr);

// The value of the parameter name in the page's address (?name=value); false when it has none.
bool page_parameter(const char* name, std::string& value);

// After a run that ended by itself the page offers to play again; returns once the player takes
// the offer (a button, Enter or a click), with the page ready for the next run.
void await_play_again();

}  // namespace karven
