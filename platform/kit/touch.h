// Touch as the mouse: a tap clicks the left button where it falls; a tap of two fingers, or a
// press held half a second, clicks the right one. A touch whose finger slides further than a
// tap's slop, or whose two fingers spread or pinch, is a gesture of the hand and no click at all.
// The host moves the hand to where the touch came down (place) and gives the clicks this returns
// to the button queue.
#pragma once

#include <array>
#include <optional>

namespace karven {

// A point of the window or page, in its own pixels (CSS pixels in the page).
struct TouchPoint {
    double x = 0;
    double y = 0;
};

class TouchTaps {
public:
    static constexpr double kLongPressMs = 500;
    // How far a finger may slide, and two fingers spread or pinch, and still tap.
    static constexpr double kSlop = 10;

    // A finger touched the screen at at; id tells it from the others while it stays.
    void down(long long id, TouchPoint at, double now_ms);
    // A finger moved.
    void move(long long id, TouchPoint at);
    // A finger left it. The button to click (1 left, 2 right) once the last has left, or 0.
    int up(long long id, double now_ms);
    // While fingers stay: 2 (the right button) once when the press has been held long enough
    // without sliding, else 0.
    int held(double now_ms);
    // When held() will click, for a host that sleeps until then; nothing when it will not.
    std::optional<double> long_press_at() const;
    // The touch was taken away (by the system, for a gesture of its own): no click comes of it.
    void cancel() {
        touching_ = false;
        count_ = 0;
    }

    bool touching() const { return touching_; }
    // Where the first finger of the touch came down: where its click falls.
    TouchPoint place() const { return place_; }

private:
    struct Finger {
        long long id = 0;
        TouchPoint from;  // where it came down
    };
    static constexpr int kFingers = 10;

    int find(long long id) const;
    double spread() const;  // between the first two fingers, as they came down

    std::array<Finger, kFingers> fingers_{};
    std::array<TouchPoint, kFingers> now_{};  // where each finger is
    int count_ = 0;
    bool touching_ = false;
    bool clicked_ = false;  // this touch has clicked already (held long)
    bool moved_ = false;    // this touch slid or pinched: a gesture, no click
    int most_ = 0;          // the most fingers of this touch
    double spread_ = -1;    // the first two fingers' distance when the second came down
    double since_ms_ = 0;
    TouchPoint place_;
};

}  // namespace karven
