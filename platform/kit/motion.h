// Desktop pointer motion as mouse motion. The desktop gives the pointer's motion over the
// picture, counted in the driver's pixels (640 across whatever the mode, the mode's lines down);
// the driver takes mickeys. At its start ratio, 8 mickeys per 8 pixels across and 16 per 8 down,
// one pixel of motion is one mickey across and two down. Fractions of a mickey are kept for the
// next motion, so slow motion is not lost.
#pragma once

namespace karven {

struct Mickeys {
    int x = 0;
    int y = 0;
};

class MickeyCarry {
public:
    // dx, dy: motion in driver pixels, with fractions. Motion that is no number is dropped.
    Mickeys convert(double dx, double dy);

private:
    double rest_x_ = 0;
    double rest_y_ = 0;
};

}  // namespace karven
