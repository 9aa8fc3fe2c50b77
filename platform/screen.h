// The program's only drawing surface: an indexed framebuffer of attributes 0-15 shown through a
// 16-register palette of 6-bit colour values, with the pen (the last point referenced, with the
// 1/256-pixel fractions that turtle strings move in) and the turtle state that a mode switch
// resets. Every pixel the program draws goes through the operations below.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace karven {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
};

enum class VideoMode : uint8_t {
    Graphics640x350,  // the game's 16-colour mode
    Graphics320x200,  // 16 colours; the closing screen passes through it
    Text80x25,        // colour text mode, the display at program end
};

enum class PutMode : uint8_t { Copy, Xor };

// A captured rectangle of attributes, row by row from the top.
struct Block {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The pen: pixel x = x + fx/256, likewise y. Taking a point sets both fractions to one half.
struct Pen {
    int x = 320;
    int y = 175;
    uint8_t fx = 128;
    uint8_t fy = 128;
};

// Scale and rotation of turtle strings; kept between strings, reset by set_mode and clear.
struct TurtleState {
    int scale = 0;  // 0 = not set, else 1..255 (a unit is scale/4 pixels)
    bool transformed = false;
    float c = 1.0f;  // x' = dx*c + dy*q, y' = dy*c + dx*p
    float p = 0.0f;
    float q = 0.0f;
};

inline constexpr int kMaxAttribute = 15;
inline constexpr std::array<uint8_t, 16> kDefaultPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

class Screen {
public:
    // Starts in the text mode with the default palette, every pixel 0.
    Screen();

    // Clears the screen, loads the default palette, makes 15 the drawing colour, centres the pen
    // and resets the turtle state.
    void set_mode(VideoMode mode);
    // Default drawing colour := fg (0-15); palette register 0 := bg (a colour value 0-63).
    void set_colors(int fg, int bg);
    // Palette register attr (0-15) := value (0-63).
    void set_palette(int attr, int value);
    // Every pixel := 0, turtle state reset, pen to the centre (320,175), current colour :=
    // the default colour.
    void clear();

    // The line rule with a 16-bit style mask (bit 15 for the first pixel, rotating left per
    // pixel; a 0 bit leaves the pixel alone). Off-screen pixels are skipped. Pen := b.
    void draw_line(Point a, Point b, int colour, uint16_t style = 0xFFFF);
    // Every pixel between the two corners, both inclusive, corners in any order. Pen := b.
    void fill_box(Point a, Point b, int colour);
    // The midpoint circle with the 640 x 350 aspect correction of its y offsets. Pen := centre.
    void draw_circle(Point centre, int radius, int colour);
    // Sets the pixel when it is on the screen. Pen := p. A negative colour draws nothing (it is
    // what get_pixel reads off the screen) and leaves the current colour.
    void set_pixel(Point p, int colour);
    // The attribute at p, or -1 off the screen. The pen does not move.
    int get_pixel(Point p) const;
    // Fills the 4-connected area around p of pixels that are not of the border attribute with
    // the fill attribute; nothing when p is off the screen or of the border attribute. Pen := p.
    void paint(Point p, int fill, int border);
    // The rectangle between the corners, both inclusive; its pixels off the screen read 0. A
    // rectangle of more than 2^24 pixels is refused. Pen := b.
    Block capture_block(Point a, Point b);
    // Top-left corner at p; pixels falling off the screen are skipped, values above 15 act as 15.
    // A block whose pixels do not match its width and height is refused. Pen := p.
    void put_block(Point p, const Block& block, PutMode mode);

    // Moves the pen to p and sets both fractions to one half, as every operation taking a
    // point does.
    void take_point(Point p);

    VideoMode mode() const { return mode_; }
    bool is_text_mode() const { return mode_ == VideoMode::Text80x25; }
    // Size of the current graphics mode; in the text mode, the 640 x 350 of the last picture.
    int width() const { return width_; }
    int height() const { return height_; }
    const std::array<uint8_t, 16>& palette() const { return palette_; }
    // width() * height() attributes, row by row from the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    Pen& pen() { return pen_; }
    const Pen& pen() const { return pen_; }
    TurtleState& turtle() { return turtle_; }
    const TurtleState& turtle() const { return turtle_; }
    int current_colour() const { return current_colour_; }
    void set_current_colour(int colour) { current_colour_ = colour; }

    // Grows whenever a pixel, the palette or the mode changes: a host shows the screen again
    // only when it has grown.
    uint64_t version() const { return version_; }
    // The runs of pixels (the part of one row that one step of a fill takes) every fill so far has
    // painted: what fills cost.
    uint64_t fill_runs() const { return fill_runs_; }

private:
    bool on_screen(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_; }

    VideoMode mode_ = VideoMode::Text80x25;
    int width_ = 640;
    int height_ = 350;
    std::array<uint8_t, 16> palette_ = kDefaultPalette;
    std::vector<uint8_t> pixels_;
    Pen pen_;
    TurtleState turtle_;
    int current_colour_ = 15;
    int default_colour_ = 15;
    uint64_t version_ = 0;
    // The last fill: the screen's version after it, its attributes and the pixels it took (1 for
    // each). The same fill again from one of them before anything else is drawn changes nothing.
    struct LastFill {
        uint64_t version = 0;
        uint8_t fill = 0;
        uint8_t border = 0;
        std::vector<uint8_t> taken;
    };
    LastFill last_fill_;
    uint64_t fill_runs_ = 0;
};

// The 8-bit red, green and blue of a 6-bit colour value: bits 0/1/2 add blue/green/red at 2/3
// intensity, bits 3/4/5 at 1/3.
std::array<uint8_t, 3> colour_rgb(uint8_t value);

}  // namespace karven
