/*
 * Finds how many pixels the window manager's frame adds on each side, then the largest picture
 * scale that leaves room for it. On X it sends the manager a request and polls the window property
 * that answers it; elsewhere it takes SDL's border sizes. A frame that can't be learned stays all
 * 0, so the scale is then worked out from the bare usable area.
 */
#include "platform/sdl/frame.h"

#include <algorithm>

#if KARVEN_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#endif

#include "platform/sdl/view.h"

namespace karven::sdl {

namespace {

#if KARVEN_HAVE_X11
// Whether the window manager lists atom among what it supports (_NET_SUPPORTED).
bool supported(Display* display, Atom atom) {
    // True asks for the atom only if it already exists: None means nobody has used the name on
    // this server, so there is no list to read.
    const Atom list = XInternAtom(display, "_NET_SUPPORTED", True);
    if (list == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    // A missing property also returns Success, but with type None, so the type and format are
    // checked before data is read.
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 4096, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        found = std::find(atoms, atoms + count, atom) != atoms + count;
    }
    // Xlib allocates data even when the type or format is wrong, so it is freed on each path.
    if (data != nullptr) XFree(data);
    return found;
}

// The window's _NET_FRAME_EXTENTS (left, right, top, bottom), once the manager has set them.
bool frame_extents(Display* display, ::Window window, Atom extents, Frame& frame) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool set = XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                                        &after, &data) == Success &&
                     type == XA_CARDINAL && format == 32 && count == 4;
    if (set) {
        // Format 32 comes as longs, whatever their size.
        const auto* sides = reinterpret_cast<const long*>(data);
        // The property's order, left, right, top, bottom, is also the order of Frame's fields.
        // frame is written only here, so a failed try leaves it as it was.
        frame = {static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
                 static_cast<int>(sides[3])};
    }
    if (data != nullptr) XFree(data);
    return set;
}
#endif

}  // namespace

Frame window_frame(SDL_Window* window) {
    Frame frame;
#if KARVEN_HAVE_X11
    SDL_SysWMinfo info;
    // SDL reads the version to know which layout of info the caller was built with, so it must be
    // filled in before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
        if (!supported(display, request)) return frame;
        const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        event.xclient.window = info.info.x11.window;
        event.xclient.message_type = request;
        event.xclient.format = 32;
        // Window managers listen on the root window with these masks, so the request goes there
        // while naming our window inside the event.
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask,
                   &event);
        XFlush(display);
        // The manager answers in its own time: 30 tries, 10 ms apart. When none succeeds, frame is
        // still all 0.
        for (int tries = 0; tries < 30; ++tries) {
            if (frame_extents(display, info.info.x11.window, extents, frame)) break;
            SDL_Delay(10);
        }
        return frame;
    }
#endif
    int top = 0, left = 0, bottom = 0, right = 0;
    // SDL gives top before left, unlike Frame, hence the reordering. A nonzero result means it
    // knows no borders.
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) frame = {left, right, top, bottom};
    return frame;
}

int fitting_scale(int requested, int usable_w, int usable_h, const Frame& frame) {
    // For 1920 x 1040 usable and a frame of 1, 1, 30 and 1, 1918 x 1009 is left, which holds 640 x
    // 480 twice: a request of 3 becomes 2, 1 stays 1, and 0 gives 2.
    const int fits = largest_scale(usable_w - frame.left - frame.right, usable_h - frame.top - frame.bottom);
    return requested <= 0 ? fits : std::min(requested, fits);
}

}  // namespace karven::sdl
