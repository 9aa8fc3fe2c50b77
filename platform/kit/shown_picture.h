// Present when changed: a host shows the picture again only when the screen, its palette or the
// pointer has changed since it last showed it, so that a waiting program costs no drawing.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"

namespace karven {

class ShownPicture {
public:
    // Whether the picture of view differs from the one shown last, or none has been shown.
    bool stale(const HostView& view) const {
        return !shown_ || view.screen.version() != screen_version_ || view.pointer.version() != pointer_version_;
    }
    bool any() const { return shown_; }  // a picture has been shown
    // After the host has shown the picture of view.
    void shown(const HostView& view) {
        shown_ = true;
        screen_version_ = view.screen.version();
        pointer_version_ = view.pointer.version();
    }

private:
    bool shown_ = false;
    uint64_t screen_version_ = 0;
    uint64_t pointer_version_ = 0;
};

}  // namespace karven
