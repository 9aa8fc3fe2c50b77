// karven-draw: one call of the stroke-text routine, or one turtle command string, on a freshly set
// 640 x 350 screen, written to a screen file.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/karven_draw.h"

#include "grap/grap.h"
#include "platform/cp866.h"
#include "platform/headless/screen_files.h"
#include "platform/kit/exit_status.h"
#include "platform/kit/files.h"
#include "platform/kit/options.h"
#include "platform/kit/quoting.h"
#include "platform/mouse_driver.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/turtle.h"

#ifndef KARVEN_VERSION
// Must be a string literal: karven_draw joins it to the text around it at compile time.
#define KARVEN_VERSION "unknown"
#endif

namespace {

// The defaults, limits and status meanings given here are written out again in run, kMaxFillRuns
// and refusal, so a change in one place needs the same change in the other.
constexpr const char* kUsage =
    "usage: karven-draw [--font FILE] (--text UTF8 | --bytes \"N N ...\") [--x X] [--y Y] [--colour C]\n"
    "                   [--background B] [--scale S] [--angle A] --out FILE.pgm|FILE.png\n"
    "       karven-draw [--pen X Y] --commands STRING --out FILE.pgm|FILE.png\n"
    "       karven-draw --help | --version\n"
    "\n"
    "The text form draws one draw_text call (defaults: --x 320 --y 175 --colour 15 --background -1\n"
    "--scale 1 --angle 0, the built-in font) and prints \"status N\", the status the routine wrote.\n"
    "--text is converted from UTF-8 to code page 866; --bytes gives the byte values 0-255 directly.\n"
    "--scale S: each character S times the font's cell (6 x 8 pixels for the built-in font).\n"
    "--angle A: the text's direction in degrees counter-clockwise (0 to the right, 90 up), whole\n"
    "degrees, below 361 (-30 is 330).\n"
    "Status -1: drawn (or the text is empty); the routine refuses the call with 1: no font file of\n"
    "that name, 2: the font file's name cannot be looked up or names a folder, 3: the font file is\n"
    "too short, 4: the font file is damaged (the text stops there), 5: --colour not 0 to 15 or\n"
    "--background above 15, 6: --scale not above 0 or --angle out of range, 7: the font file's\n"
    "name is longer than 79 characters.\n"
    "The command form places the pen at (X, Y) (default 320 175) and runs the turtle STRING; its\n"
    "fills may paint at most 16000000 runs of pixels in all (a run is the part of one row that one\n"
    "step of a fill takes; the whole open screen is 350), so that a call takes well under a second.\n"
    "The screen is written as .pgm (the attributes) or .png (the colours).\n"
    "Exit status: 0 done, whatever status the routine wrote (a refusal is also said on standard\n"
    "error), 1 a command string the turtle language refuses, 2 bad arguments, 4 the screen file\n"
    "or standard output cannot be written (an old file is left as it was), 70 out of memory.\n";

// What the fills of one command string may paint: some 150 fills of the whole screen between
// columns a pixel wide, a fifth of a second; a fill of the whole open screen takes 350.
constexpr uint64_t kMaxFillRuns = 16'000'000;

// Thrown by parse, parse_bytes and run, and caught in karven_draw, which prints the message with a
// hint at --help and returns 2. It does not derive from std::exception, so it needs a handler of
// its own.
struct BadArguments {
    std::string message;
};

// The optional fields tell an option that was left out from one given with its default value.
// parse needs that to refuse options of the wrong form, and run fills in the defaults only at the
// call.
struct Options {
    std::optional<std::string> font, text, bytes, commands, out;
    std::optional<float> x, y, scale, angle;
    std::optional<int16_t> colour, background;
    std::optional<std::pair<float, float>> pen;
    bool help = false;
    bool version = false;
};

// Reads a number into field; false with a message naming the option when it is none.
bool number(const char* option, std::string_view value, std::optional<float>& field, std::string& error) {
    // strtof needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string text(value);
    char* end = nullptr;
    errno = 0;
    const float n = std::strtof(text.c_str(), &end);
    // The test of *end refuses trailing characters, as in "12px". An empty text needs its own test
    // because end then already stands on the terminator, and isfinite refuses the words "inf" and
    // "nan", which strtof accepts.
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(n)) {
        error = std::string(option) + " needs a number, not " + karven::quoted(value);
        return false;
    }
    field = n;
    return true;
}

// Works as number does, for decimal whole numbers that fit 16 bits. The range is tested on the
// long, before the cast: 40000 is refused here rather than turned into -25536. On failure field
// keeps its old value.
bool whole(const char* option, std::string_view value, std::optional<int16_t>& field, std::string& error) {
    const std::string text(value);
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || n < -32768 || n > 32767) {
        error = std::string(option) + " needs a whole number from -32768 to 32767, not " + karven::quoted(value);
        return false;
    }
    field = static_cast<int16_t>(n);
    return true;
}

// Turns "72 105 0" into a string of three bytes; the zero is kept, since std::string carries its
// own length. A value without any words gives an empty text, which is no error.
std::string parse_bytes(const std::string& value) {
    std::istringstream in(value);
    std::string word, text;
    std::string error;
    while (in >> word) {
        std::optional<int16_t> n;
        if (!whole("--bytes", word, n, error)) throw BadArguments{error};
        // whole has already refused what does not fit 16 bits, so 70000 gets the message of whole
        // and 300 gets this one.
        if (*n < 0 || *n > 255) throw BadArguments{"--bytes takes values from 0 to 255, not " + karven::quoted(word)};
        text += static_cast<char>(*n);
    }
    return text;
}

using Option = karven::Option<Options>;

// The assignment's value, true, is also the reader's answer that the option was accepted.
bool take_help(Options& o, const char* const*, std::string&) { return o.help = true; }

// Every option of the usage above and how it is read.
const std::vector<Option>& options() {
    // Built on the first call and reused. Each reader stores into the Options it is given and
    // returns true, or returns false with a message in the last argument. The comma expressions
    // store the word and then yield true, because the assignment itself gives no bool.
    static const std::vector<Option> table = {
        {"--help", nullptr, nullptr, take_help},
        {"-h", nullptr, nullptr, take_help},
        {"--version", nullptr, nullptr, [](Options& o, const char* const*, std::string&) { return o.version = true; }},
        {"--font", "FILE", nullptr,
         [](Options& o, const char* const* v, std::string&) { return (o.font = v[0], true); }},
        {"--text", "UTF8", nullptr,
         [](Options& o, const char* const* v, std::string&) { return (o.text = v[0], true); }},
        {"--bytes", "BYTES", nullptr,
         [](Options& o, const char* const* v, std::string&) { return (o.bytes = v[0], true); }},
        {"--commands", "STRING", nullptr,
         [](Options& o, const char* const* v, std::string&) { return (o.commands = v[0], true); }},
        {"--out", "FILE", nullptr, [](Options& o, const char* const* v, std::string&) { return (o.out = v[0], true); }},
        {"--x", "X", nullptr,
         [](Options& o, const char* const* v, std::string& e) { return number("--x", v[0], o.x, e); }},
        {"--y", "Y", nullptr,
         [](Options& o, const char* const* v, std::string& e) { return number("--y", v[0], o.y, e); }},
        {"--scale", "S", nullptr,
         [](Options& o, const char* const* v, std::string& e) { return number("--scale", v[0], o.scale, e); }},
        {"--angle", "A", nullptr,
         [](Options& o, const char* const* v, std::string& e) { return number("--angle", v[0], o.angle, e); }},
        {"--colour", "C", nullptr,
         [](Options& o, const char* const* v, std::string& e) { return whole("--colour", v[0], o.colour, e); }},
        {"--background", "B", nullptr,
         [](Options& o, const char* const* v, std::string& e) { return whole("--background", v[0], o.background, e); }},
        {"--pen", "X Y", nullptr,
         [](Options& o, const char* const* v, std::string& e) {
             // Both words are read into locals first, so o.pen is set only when X and Y are both
             // numbers.
             std::optional<float> x, y;
             if (!number("--pen", v[0], x, e) || !number("--pen", v[1], y, e)) return false;
             o.pen = {*x, *y};
             return true;
         }},
    };
    return table;
}

// Reads the words, then checks how they go together. On return without --help or --version,
// exactly one of text, bytes and commands is set, and out names a .pgm or .png file; run
// dereferences these fields without testing again.
Options parse(int argc, char** argv) {
    Options o;
    std::string error;
    if (!karven::parse_options(argc, argv, options(), o, error)) throw BadArguments{error};
    // Comes before the checks below so that --help and --version work alone, without --out or a
    // text.
    if (o.help || o.version) return o;
    const bool text_form = o.text || o.bytes;
    // The two sides are equal when neither form is given and also when both are, so one test
    // catches both mistakes. --text together with --bytes passes it and is left to the next line.
    if (text_form == o.commands.has_value()) throw BadArguments{"give one of --text, --bytes and --commands"};
    if (o.text && o.bytes) throw BadArguments{"give --text or --bytes, not both"};
    // Options that would have no effect are refused instead of being silently ignored.
    if (o.commands && (o.font || o.x || o.y || o.scale || o.angle || o.colour || o.background))
        throw BadArguments{"--commands takes only --pen and --out"};
    if (text_form && o.pen) throw BadArguments{"--pen goes with --commands; the text form takes --x and --y"};
    if (!o.out) throw BadArguments{"--out FILE.pgm or FILE.png is needed"};
    const std::string& out = *o.out;
    if (const std::string problem = karven::file_name_problem("--out", out); !problem.empty())
        throw BadArguments{problem};
    if (o.font && karven::has_control_byte(*o.font))
        throw BadArguments{"--font " + karven::quoted_path(*o.font) + " has a control character in its name"};
    if (karven::screen_file_kind(out) == karven::ScreenFileKind::None)
        throw BadArguments{"--out must name a .pgm or a .png file"};
    // Without this test, writing the screen would replace the font file that the call has just
    // drawn with.
    if (o.font && karven::same_file(*o.font, out))
        throw BadArguments{"--out " + karven::quoted_path(out) + " is the same file as --font " +
                           karven::quoted_path(*o.font)};
    return o;
}

// Standard output, written once the screen file is; a failure there is the program's, not the
// user's.
int finish_output(int status) {
    // Output may wait in a buffer, so a full disk or closed pipe can show only at the flush.
    // Testing the stream before it could report success for text that was never written.
    std::cout.flush();
    if (std::cout && karven::standard_output_written()) return status;
    std::cerr << "karven-draw: cannot write to standard output\n";
    return karven::kExitOutputFailed;
}

// A command string refused by the turtle language.
constexpr int kRefused = 1;

// What a status of draw_text other than -1 says.
const char* refusal(int16_t status) {
    switch (status) {
        case 1: return "there is no font file of that name";
        case 2: return "the font file's name cannot be looked up, or names a folder";
        case 3: return "the font file is too short to be one";
        case 4: return "the font file is damaged";
        case 5: return "--colour is not 0 to 15, or --background is above 15";
        case 6: return "--scale is not above 0, or --angle is out of range";
        case 7: return "the font file's name is longer than 79 characters";
        // Takes every number outside 1 to 7. run does not call this for -1.
        default: return "there was no memory to draw it";
    }
}

// Draws first, writes the screen file second and prints last. A command string that is refused, or
// a bad text, leaves before the file is touched. A draw_text call that ends with a refusal status
// does not: its screen is still written, and its status is printed afterwards.
int run(const Options& o) {
    std::optional<int16_t> drawn_status;  // the text form's
    karven::Screen screen;
    screen.set_mode(karven::VideoMode::Graphics640x350);
    try {
        if (o.commands) {
            const auto [px, py] = o.pen.value_or(std::pair<float, float>{320, 175});
            const karven::Point pen{karven::round_half_even(px), karven::round_half_even(py)};
            // Writes the pixel back in the colour it already has, so the picture stays the same.
            // draw_commands is given no starting point; this write is the only use made of the
            // --pen position.
            screen.set_pixel(pen, screen.get_pixel(pen));
            // The limit covers the whole string, not one fill: at 350 runs for the open screen,
            // 16000000 allows about 45700 such fills.
            karven::draw_commands(screen, *o.commands, nullptr, kMaxFillRuns);
        } else {
            std::string text;
            if (o.text) {
                std::string error;
                text = karven::cp866_from_utf8(*o.text, &error);
                // The message, not the result, tells failure, because an empty --text converts to
                // an empty string quite properly.
                if (!error.empty()) throw BadArguments{"--text: " + error};
            } else {
                text = parse_bytes(*o.bytes);
            }
            int16_t status = 0;
            // Values that are numbers but out of the routine's range are passed on as they are.
            // --colour 99 gets through parse and comes back as status 5, with exit status 0,
            // whereas --colour red ends in parse with exit status 2.
            karven::draw_text(screen, o.font.value_or(""), text, o.x.value_or(320), o.y.value_or(175),
                              o.colour.value_or(15), o.background.value_or(-1), o.scale.value_or(1),
                              o.angle.value_or(0), status);
            drawn_status = status;
        }
    } catch (const karven::TurtleError& e) {
        // In the text form the string is the one draw_text builds from the scale and the angle.
        if (!o.commands)
            std::cerr << "karven-draw: the scale and angle give a command string that the turtle language refuses\n";
        // The position counts from 0 and the message from 1, so an error at position 0 is reported
        // at character 1.
        std::cerr << "karven-draw: the command string is refused at character " << e.position() + 1 << ": "
                  << e.reason() << '\n';
        return kRefused;
    }
    const karven::MouseDriver no_mouse(false);
    std::string error;
    if (!karven::write_screen_file(*o.out, screen, no_mouse, error)) {
        std::cerr << "karven-draw: " << error << '\n';
        return karven::kExitScreenFile;
    }
    // Empty means the command form, which has no status to print.
    if (!drawn_status) return finish_output(0);
    std::cout << "status " << *drawn_status << '\n';
    if (*drawn_status == -1) return finish_output(0);
    // The routine's answer is the result of the call, drawn or not: it is printed, and the run
    // itself succeeded.
    std::cerr << "karven-draw: the call is refused: " << refusal(*drawn_status) << " (status " << *drawn_status
              << ")\n";
    return finish_output(0);
}

}  // namespace

// Turns every outcome into an exit status, so that the exceptions thrown by parse and run end
// here. When both --help and --version are given, the usage is printed.
int karven::karven_draw(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        if (options.help || options.version) {
            std::cout << (options.help ? kUsage : "karven-draw " KARVEN_VERSION "\n");
            return finish_output(0);
        }
        return run(options);
    } catch (const BadArguments& bad) {
        std::cerr << "karven-draw: " << bad.message << " (karven-draw --help shows the usage)\n";
        return 2;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc is itself a std::exception, so this handler must stand before the general
        // one, which would return 2 and blame the arguments.
        std::cerr << "karven-draw: out of memory\n";
        return karven::kExitProgrammingError;
    } catch (const std::exception& e) {
        std::cerr << "karven-draw: " << e.what() << '\n';
        return 2;
    }
}
