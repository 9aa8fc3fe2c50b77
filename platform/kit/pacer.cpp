#include "platform/kit/pacer.h"

#include <algorithm>

namespace karven {

void Hurry::spend(double ms) {
    if (left_ms_) *left_ms_ = std::max(0.0, *left_ms_ - ms);
}

void Pacer::start() { slice_deadline_ = real_ms_(); }

std::optional<double> Pacer::read(uint64_t now_ms, uint64_t screen_version, bool& new_slice) {
    hurry_.spend(static_cast<double>(now_ms - now_ms_));
    now_ms_ = now_ms;
    if (hurry_.active() && hurry_.left_ms() <= 0.0) looked();
    // What the program draws shows at the real time that its virtual time stands for.
    if (screen_version != drawn_version_) {
        drawn_version_ = screen_version;
        show_at_ = real_time_of(now_ms_);
    }
    const uint64_t slice = now_ms_ / kSliceMs;
    new_slice = slice != slice_;
    if (new_slice) {
        slice_ = slice;
        const double now = real_ms_();
        slice_deadline_ += static_cast<double>(kSliceMs);
        // After a long stretch without reads (drawing), go on from now rather than race.
        if (now > slice_deadline_ + 50.0) slice_deadline_ = now;
        return slice_deadline_;
    }
    // A picture drawn within a slice shows at its own time, so that no change is lost in the
    // slice: a blinking cursor blinks evenly.
    return show_at_;
}

void Pacer::button_changed() {
    if (!chord_until_) chord_until_ = real_ms_() + kChordMs;
}

void Pacer::check_chord() {
    if (!chord_until_ || real_ms_() < *chord_until_) return;
    chord_until_.reset();
    hurry();
}

void Pacer::looked() {
    if (!hurry_.active()) return;
    hurry_.end();
    const double now = real_ms_();
    slice_deadline_ = now - static_cast<double>(now_ms_ - slice_ * kSliceMs);
    show_at_ = now;
}

double Pacer::real_time_of(uint64_t ms) const {
    return hurry_.active() ? real_ms_() : slice_deadline_ + static_cast<double>(ms - slice_ * kSliceMs);
}

}  // namespace karven
