// Presses or lets go of mouse buttons at once, as one hand does: every change goes to the X
// server in one write, so that no delay can come between them. Usage:
//   press_buttons down|up BUTTON...     (BUTTON: 1 left, 2 middle, 3 right)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    const bool down = argc >= 3 && std::strcmp(argv[1], "down") == 0;
    if (argc < 3 || (!down && std::strcmp(argv[1], "up") != 0)) {
        std::fputs("usage: press_buttons down|up BUTTON...\n", stderr);
        return 2;
    }
    std::vector<unsigned> buttons;
    for (int i = 2; i < argc; ++i) {
        if (std::strlen(argv[i]) != 1 || argv[i][0] < '1' || argv[i][0] > '3') {
            std::fprintf(stderr, "press_buttons: '%s' is not a button (1, 2 or 3)\n", argv[i]);
            return 2;
        }
        buttons.push_back(static_cast<unsigned>(argv[i][0] - '0'));
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("press_buttons: cannot open the display\n", stderr);
        return 1;
    }
    for (const unsigned button : buttons) XTestFakeButtonEvent(display, button, down ? True : False, CurrentTime);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
