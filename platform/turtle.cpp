#include "platform/turtle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/screen.h"

namespace karven {

TurtleError::TurtleError(size_t position, const std::string& reason)
    : ProgrammingError("turtle command string, position " + std::to_string(position) + ": " + reason),
      position_(position),
      reason_(reason) {}

uint16_t CommandStrings::add(const std::string* s) {
    if (strings_.size() > std::numeric_limits<uint16_t>::max())
        throw ProgrammingError("CommandStrings: no handle left for another string");
    strings_.push_back(s);
    return static_cast<uint16_t>(strings_.size() - 1);
}

const std::string* CommandStrings::find(uint16_t handle) const {
    return handle < strings_.size() ? strings_[handle] : nullptr;
}

std::string string_reference(uint16_t handle) {
    std::string bytes(3, '\0');
    bytes[0] = 3;
    bytes[1] = static_cast<char>(handle & 0xFF);
    bytes[2] = static_cast<char>(handle >> 8);
    return bytes;
}

namespace {

constexpr float kAspect = 187.0f / 256.0f;  // the height of a pixel is 1/kAspect of its width
constexpr int kMaxNesting = 32;             // X inside X; the program nests one level
constexpr const char* kTooDeep = "X references nest too deeply (a string that refers to itself?)";
constexpr int64_t kPenLimit = int64_t{1} << 38;  // in 1/256 pixel: far off the screen, safe in int

// The nearest whole number, halves to even, beyond the int range: a turned move of a five-digit
// number at scale 255 reaches 2^31 in 1/256 pixel. finish_move clamps the target itself.
int64_t round_wide(double v) {
    const double limit = 4.0 * static_cast<double>(kPenLimit);
    return static_cast<int64_t>(std::nearbyint(std::clamp(v, -limit, limit)));
}

bool is_letter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
char upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

// Flags shared by a string and the strings it references.
struct Prefixes {
    bool blind = false;  // B: move without drawing
    bool back = false;   // N: draw, then return to the start of the move
};

class Interpreter {
public:
    Interpreter(Screen* screen, const CommandStrings* strings, uint64_t max_fill_runs = 0)
        : screen_(screen),
          strings_(strings),
          colour_(screen ? screen->current_colour() : 15),
          max_fill_runs_(max_fill_runs),
          first_fill_run_(screen ? screen->fill_runs() : 0) {}

    void run(std::string_view s, Prefixes& prefixes, int depth);

private:
    // Reader of one string.
    struct Cursor {
        std::string_view s;
        size_t i = 0;
        bool at_end() const { return i >= s.size(); }
        void skip_blanks() {
            while (i < s.size() && s[i] == ' ') ++i;
        }
    };

    // The argument of a command: none when the next non-blank is a letter or the string ends.
    bool optional_number(Cursor& c, long& value);
    long required_number(Cursor& c, const char* what);
    void expect_comma(Cursor& c, const char* command);

    void relative_move(long dx, long dy, Prefixes& prefixes);
    void finish_move(int64_t tx, int64_t ty, Prefixes& prefixes);
    void turn(long degrees, size_t at);
    void paint(long fill, long border, size_t at);

    Screen* screen_;  // nullptr: only check the string
    const CommandStrings* strings_;
    int colour_;
    uint64_t max_fill_runs_;   // 0: fills cost what they cost
    uint64_t first_fill_run_;  // the screen's fill runs before this string
};

bool Interpreter::optional_number(Cursor& c, long& value) {
    c.skip_blanks();
    if (c.at_end() || is_letter(c.s[c.i])) return false;
    value = required_number(c, "a number");
    return true;
}

long Interpreter::required_number(Cursor& c, const char* what) {
    c.skip_blanks();
    bool negative = false;
    while (!c.at_end() && (c.s[c.i] == '+' || c.s[c.i] == '-' || c.s[c.i] == ' ')) {
        if (c.s[c.i] == '-') negative = !negative;
        ++c.i;
    }
    if (c.at_end() || !is_digit(c.s[c.i])) throw TurtleError(c.i, std::string("expected ") + what);
    long value = 0;
    int digits = 0;
    // Blanks between the digits are skipped as everywhere else: "U1 2" moves 12 units.
    while (!c.at_end() && is_digit(c.s[c.i])) {
        const size_t digit_at = c.i;
        ++c.i;
        c.skip_blanks();
        // A fifth digit is read only when nothing but blanks follows it.
        if (digits == 4 && !c.at_end()) throw TurtleError(digit_at, "a number has at most four digits");
        value = value * 10 + (c.s[digit_at] - '0');
        ++digits;
    }
    return negative ? -value : value;
}

void Interpreter::expect_comma(Cursor& c, const char* command) {
    c.skip_blanks();
    if (c.at_end() || c.s[c.i] != ',')
        throw TurtleError(c.i, std::string(command) + " needs a comma between its numbers");
    ++c.i;
}

void Interpreter::relative_move(long dx, long dy, Prefixes& prefixes) {
    if (!screen_) return;
    const TurtleState& t = screen_->turtle();
    int64_t mx = dx, my = dy;
    if (t.scale != 0) {  // truncated toward zero: S 6 turns 3 into 4 and -3 into -4
        mx = mx * t.scale / 4;
        my = my * t.scale / 4;
    }
    const Pen& pen = screen_->pen();
    const int64_t px = int64_t{pen.x} * 256 + pen.fx;
    const int64_t py = int64_t{pen.y} * 256 + pen.fy;
    if (!t.transformed) {
        finish_move(px + mx * 256, py + my * 256, prefixes);
        return;
    }
    // The coefficients are singles; the products and sums are not rounded to single on the way.
    const double xs = (static_cast<double>(mx) * t.c + static_cast<double>(my) * t.q) * 256.0;
    const double ys = (static_cast<double>(my) * t.c + static_cast<double>(mx) * t.p) * 256.0;
    finish_move(px + round_wide(xs), py + round_wide(ys), prefixes);
}

// tx, ty: the target in 1/256 pixel.
void Interpreter::finish_move(int64_t tx, int64_t ty, Prefixes& prefixes) {
    tx = std::clamp(tx, -kPenLimit, kPenLimit);
    ty = std::clamp(ty, -kPenLimit, kPenLimit);
    Pen target;
    target.x = static_cast<int>(tx >> 8);  // arithmetic shift: the floor, fraction 0..255
    target.y = static_cast<int>(ty >> 8);
    target.fx = static_cast<uint8_t>(tx & 0xFF);
    target.fy = static_cast<uint8_t>(ty & 0xFF);
    const Pen start = screen_->pen();
    if (!prefixes.blind) screen_->draw_line({start.x, start.y}, {target.x, target.y}, colour_, 0xFFFF);
    screen_->pen() = prefixes.back ? start : target;
    prefixes = Prefixes{};
}

void Interpreter::turn(long degrees, size_t at) {
    long n = degrees < 0 ? degrees + 360 : degrees;
    if (n < 0 || n > 360) throw TurtleError(at, "TA needs an angle from -360 to 360");
    if (!screen_) return;
    // The degree is a single; the angle n * kDegree is not rounded, only the coefficients are.
    constexpr float kDegree = static_cast<float>(3.14159265358979323846 / 180.0);
    const double a = static_cast<double>(n) * kDegree;
    const double sin_a = std::sin(a);
    const double cos_a = std::cos(a);
    TurtleState& t = screen_->turtle();
    t.transformed = true;
    t.c = static_cast<float>(cos_a);
    t.p = static_cast<float>(-static_cast<double>(kAspect) * sin_a);
    t.q = static_cast<float>(sin_a / static_cast<double>(kAspect));
}

void Interpreter::paint(long fill, long border, size_t at) {
    if (fill < 0 || border < 0) throw TurtleError(at, "P needs attributes that are not negative");
    if (!screen_) return;
    // Screen::paint takes the point and so resets the fractions; the pen stays as it was.
    const Pen pen = screen_->pen();
    screen_->paint({pen.x, pen.y}, static_cast<int>(std::min(fill, 15L)), static_cast<int>(std::min(border, 15L)));
    screen_->pen() = pen;
    if (max_fill_runs_ != 0 && screen_->fill_runs() - first_fill_run_ > max_fill_runs_) {
        throw TurtleError(
            at, "the fills paint more than the limit of " + std::to_string(max_fill_runs_) + " runs of pixels");
    }
}

void Interpreter::run(std::string_view s, Prefixes& prefixes, int depth) {
    Cursor c{s};
    while (true) {
        c.skip_blanks();
        if (c.at_end()) return;
        const size_t at = c.i;
        const char command = upper(s[c.i++]);
        long n = 1;
        switch (command) {
            // clang-format off
            case 'U': case 'D': case 'L': case 'R': case 'E': case 'F': case 'G': case 'H': {
                optional_number(c, n);
                static constexpr struct { char letter; int dx, dy; } kDirections[] = {
                    {'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
                    {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1},
                };
                // clang-format on
                for (const auto& d : kDirections)
                    if (d.letter == command) relative_move(d.dx * n, d.dy * n, prefixes);
                break;
            }
            case 'M': {
                c.skip_blanks();
                const bool relative = !c.at_end() && (s[c.i] == '+' || s[c.i] == '-');
                const long x = required_number(c, "the x of M");
                expect_comma(c, "M");
                const long y = required_number(c, "the y of M");
                if (relative) {
                    relative_move(x, y, prefixes);
                } else if (screen_) {
                    finish_move(int64_t{x} * 256 + 128, int64_t{y} * 256 + 128, prefixes);
                }
                break;
            }
            case 'B': prefixes.blind = true; break;
            case 'N': prefixes.back = true; break;
            case 'C': {
                n = required_number(c, "the colour of C");
                if (n < 0) throw TurtleError(at, "C needs a colour that is not negative");
                colour_ = static_cast<int>(std::min(n, 15L));
                // The colour is the screen's drawing colour from here on, even if nothing is drawn.
                if (screen_) screen_->set_current_colour(colour_);
                break;
            }
            case 'S': {
                n = required_number(c, "the scale of S");
                if (n < 1 || n > 255) throw TurtleError(at, "S needs a scale from 1 to 255");
                if (screen_) screen_->turtle().scale = static_cast<int>(n);
                break;
            }
            case 'T': {
                c.skip_blanks();
                if (c.at_end() || upper(s[c.i]) != 'A') throw TurtleError(at, "T must be followed by A");
                ++c.i;
                turn(required_number(c, "the angle of TA"), at);
                break;
            }
            case 'X': {
                if (s.size() - c.i < 3) throw TurtleError(at, "X needs three reference bytes");
                if (s[c.i] != 3) throw TurtleError(c.i, "X needs the reference type byte 3");
                const uint16_t handle =
                    static_cast<uint16_t>(static_cast<uint8_t>(s[c.i + 1]) | (static_cast<uint8_t>(s[c.i + 2]) << 8));
                c.i += 3;
                if (!screen_) break;  // a check does not follow references
                const std::string* target = strings_ ? strings_->find(handle) : nullptr;
                if (!target) throw TurtleError(at, "X refers to no known command string");
                if (depth >= kMaxNesting) throw TurtleError(at, kTooDeep);
                try {
                    run(*target, prefixes, depth + 1);
                } catch (const TurtleError& inner) {
                    if (inner.reason() == kTooDeep) throw TurtleError(at, kTooDeep);
                    throw TurtleError(at, "in the string it refers to, position " + std::to_string(inner.position()) +
                                              ": " + inner.reason());
                }
                break;
            }
            case 'P': {
                const long fill = required_number(c, "the fill attribute of P");
                expect_comma(c, "P");
                const long border = required_number(c, "the border attribute of P");
                paint(fill, border, at);
                break;
            }
            default: {
                std::string shown = (s[at] >= 0x21 && s[at] <= 0x7E)
                                        ? std::string("'") + s[at] + "'"
                                        : "byte " + std::to_string(static_cast<uint8_t>(s[at]));
                throw TurtleError(at, "unknown command " + shown);
            }
        }
    }
}

}  // namespace

void draw_commands(Screen& screen, std::string_view commands, const CommandStrings* strings, uint64_t max_fill_runs) {
    Interpreter interpreter(&screen, strings, max_fill_runs);
    Prefixes prefixes;
    interpreter.run(commands, prefixes, 0);
}

void check_commands(std::string_view commands) {
    Interpreter interpreter(nullptr, nullptr);
    Prefixes prefixes;
    interpreter.run(commands, prefixes, 0);
}

}  // namespace karven
