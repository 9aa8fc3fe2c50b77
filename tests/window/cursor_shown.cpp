// Whether the desktop's arrow shows where the pointer stands: prints "shown", or "hidden" when
// the cursor there is wholly transparent (the window hides it so). Usage: cursor_shown
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("cursor_shown: cannot open the display\n", stderr);
        return 2;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        std::fputs("cursor_shown: the display gives no cursor image\n", stderr);
        XCloseDisplay(display);
        return 2;
    }
    bool shown = false;
    // Pixels come as longs holding ARGB, whatever the size of a long.
    for (int i = 0; i < image->width * image->height && !shown; ++i) shown = (image->pixels[i] >> 24) != 0;
    std::puts(shown ? "shown" : "hidden");
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
