// Touch as the mouse: a tap clicks the left button where it falls; a tap of two fingers, or a
// press held half a second, clicks the right one. The host moves the hand to the first finger
// and gives the clicks this returns to the button queue.
#pragma once

#include <optional>

namespace karven {

class TouchTaps {
public:
    static constexpr double kLongPressMs = 500;

    // A finger touched the screen; fingers: how many touch it now.
    void down(int fingers, double now_ms);
    // A finger left it; fingers: how many still touch. The button to click (1 left, 2 right)
    // once the last has left, or 0.
    int up(int fingers, double now_ms);
    // While fingers stay: 2 (the right button) once when the press has been held long enough,
    // else 0.
    int held(double now_ms);
    // When held() will click, for a host that sleeps until then; nothing when it will not.
    std::optional<double> long_press_at() const;
    // The touch was taken away (by the system, for a gesture of its own): no click comes of it.
    void cancel() { touching_ = false; }

private:
    bool touching_ = false;
    bool clicked_ = false;  // this touch has clicked already (held long)
    int fingers_ = 0;       // the most fingers of this touch
    double since_ms_ = 0;
};

}  // namespace karven
