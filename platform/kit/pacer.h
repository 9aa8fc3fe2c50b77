// How a host paces the program against real time. The program waits by reading the clock in a
// loop; a host answers from a clock of its own and sleeps where the program only waits.
//
// Hurry is what both hosts share: a key or a button that arrives while the program pauses lets
// the host's clock run ahead of real time, by at most kHurryMs, until the program next looks at
// the input, so that the screen answers within a frame.
//
// Pacer is the window's pacing: a virtual clock that moves on 1 ms at every device read, held
// to real time in slices, the real time at which a picture drawn within a slice is due, the
// hurry, and the moment in which a hand presses or lets go of both buttons together. It reads
// real time, in ms from any start and never going back, from the function it is given, so that
// its tests can set it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace karven {

inline constexpr double kHurryMs = 100.0;

class Hurry {
public:
    // Input that the program should answer at once has come: the whole lead again.
    void begin() { left_ms_ = kHurryMs; }
    // The program has looked at the input.
    void end() { left_ms_.reset(); }
    // Input waits for the program's look.
    bool active() const { return left_ms_.has_value(); }
    // How much further the clock may run ahead: 0 once the lead is spent, or with no hurry.
    double left_ms() const { return left_ms_.value_or(0.0); }
    // The clock ran ms ahead.
    void spend(double ms);

private:
    std::optional<double> left_ms_;
};

class Pacer {
public:
    // Slices as long as the program's shortest pause, the tenth of a second between two looks at
    // the input: the window wakes about ten times a second while the program waits (the picture
    // cannot change faster), and at once for input.
    static constexpr uint64_t kSliceMs = 100;
    // Two buttons pressed or let go together by a hand are this close.
    static constexpr double kChordMs = 40.0;

    explicit Pacer(std::function<double()> real_ms) : real_ms_(std::move(real_ms)) {}

    // The first device read: its slice begins now.
    void start();

    // A device read at virtual time now_ms (ms since the first), finding the screen at
    // screen_version: the real time the read waits until (the next slice's, or that of a picture
    // drawn within this slice), or nothing when it returns at once. new_slice says whether the
    // read begins a slice.
    std::optional<double> read(uint64_t now_ms, uint64_t screen_version, bool& new_slice);

    // Input that the program should answer at once has come.
    void hurry() { hurry_.begin(); }
    // A button changed: the hurry comes once the other button has had a moment to change too.
    void button_changed();
    // While the host waits: the hurry of buttons whose moment has passed begins.
    void check_chord();
    // The program has looked at the input (a read of the keyboard or the mouse): from here on
    // the clock's time stands for the real time now, and the answer is due at once.
    void looked();

    bool hurrying() const { return hurry_.active(); }
    // When the buttons' moment ends, while it lasts.
    std::optional<double> chord_until() const { return chord_until_; }
    // When the picture drawn last is due, until it is shown.
    std::optional<double> show_at() const { return show_at_; }
    void shown() { show_at_.reset(); }

private:
    // The real time that virtual time ms of the current slice stands for.
    double real_time_of(uint64_t ms) const;

    std::function<double()> real_ms_;
    uint64_t now_ms_ = 0;          // the virtual time of the read being answered
    uint64_t slice_ = 0;           // its slice
    double slice_deadline_ = 0.0;  // the real time at which the current slice began
    Hurry hurry_;
    std::optional<double> chord_until_;
    uint64_t drawn_version_ = 0;     // the screen as the last read found it
    std::optional<double> show_at_;  // when what was drawn since is due on the screen
};

}  // namespace karven
