// karven-draw: one call of the stroke-text routine, or one turtle command string, on a freshly set
// 640 x 350 screen, written to a screen file.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/karven_draw.h"

#include "grap/grap.h"
#include "platform/cp866.h"
#include "platform/mouse_driver.h"
#include "platform/numbers.h"
#include "platform/quoting.h"
#include "platform/screen.h"
#include "platform/turtle.h"
#include "platform/headless/screen_files.h"
#include "platform/kit/exit_status.h"
#include "platform/kit/files.h"

namespace {

constexpr const char* kUsage =
    "usage: karven-draw [--font FILE] (--text UTF8 | --bytes \"N N ...\") [--x X] [--y Y] [--colour C]\n"
    "                   [--background B] [--scale S] [--angle A] --out FILE.pgm|FILE.png\n"
    "       karven-draw [--pen X Y] --commands STRING --out FILE.pgm|FILE.png\n"
    "\n"
    "The text form draws one draw_text call (defaults: --x 320 --y 175 --colour 15 --background -1\n"
    "--scale 1 --angle 0, the built-in font) and prints \"status N\", the status the routine wrote.\n"
    "--text is converted from UTF-8 to code page 866; --bytes gives the byte values 0-255 directly.\n"
    "The command form places the pen at (X, Y) (default 320 175) and runs the turtle STRING.\n"
    "The screen is written as .pgm (the attributes) or .png (the colours).\n"
    "Exit status: 0 done, 1 a command string the turtle language refuses, 2 bad arguments,\n"
    "4 the screen file or standard output cannot be written (an old file is left as it was).\n";

struct BadArguments {
    std::string message;
};

struct Options {
    std::optional<std::string> font, text, bytes, commands, out;
    std::optional<float> x, y, scale, angle;
    std::optional<int16_t> colour, background;
    std::optional<std::pair<float, float>> pen;
    bool help = false;
};

float parse_number(const std::string& option, const std::string& value) {
    char* end = nullptr;
    errno = 0;
    const float number = std::strtof(value.c_str(), &end);
    if (value.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(number))
        throw BadArguments{option + " needs a number, not " + karven::quoted(value)};
    return number;
}

int16_t parse_whole(const std::string& option, const std::string& value) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || errno == ERANGE || number < -32768 || number > 32767)
        throw BadArguments{option + " needs a whole number from -32768 to 32767, not " + karven::quoted(value)};
    return static_cast<int16_t>(number);
}

std::string parse_bytes(const std::string& value) {
    std::istringstream in(value);
    std::string word, text;
    while (in >> word) {
        const int16_t n = parse_whole("--bytes", word);
        if (n < 0 || n > 255) throw BadArguments{"--bytes takes values from 0 to 255, not " + karven::quoted(word)};
        text += static_cast<char>(n);
    }
    return text;
}

Options parse(int argc, char** argv) {
    Options o;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw BadArguments{option + " needs a value"};
            return args[++i];
        };
        if (option == "--help" || option == "-h") {
            o.help = true;
            return o;
        }
        if (option == "--font") o.font = value();
        else if (option == "--text") o.text = value();
        else if (option == "--bytes") o.bytes = value();
        else if (option == "--commands") o.commands = value();
        else if (option == "--out") o.out = value();
        else if (option == "--x") o.x = parse_number(option, value());
        else if (option == "--y") o.y = parse_number(option, value());
        else if (option == "--scale") o.scale = parse_number(option, value());
        else if (option == "--angle") o.angle = parse_number(option, value());
        else if (option == "--colour") o.colour = parse_whole(option, value());
        else if (option == "--background") o.background = parse_whole(option, value());
        else if (option == "--pen") {
            const float px = parse_number(option, value());
            o.pen = {px, parse_number(option, value())};
        } else throw BadArguments{"unknown argument " + karven::quoted(option)};
    }

    const bool text_form = o.text || o.bytes;
    if (text_form == o.commands.has_value()) throw BadArguments{"give one of --text, --bytes and --commands"};
    if (o.text && o.bytes) throw BadArguments{"give --text or --bytes, not both"};
    if (o.commands && (o.font || o.x || o.y || o.scale || o.angle || o.colour || o.background))
        throw BadArguments{"--commands takes only --pen and --out"};
    if (text_form && o.pen) throw BadArguments{"--pen goes with --commands; the text form takes --x and --y"};
    if (!o.out) throw BadArguments{"--out FILE.pgm or FILE.png is needed"};
    const std::string& out = *o.out;
    if (const std::string problem = karven::file_name_problem("--out", out); !problem.empty()) throw BadArguments{problem};
    if (o.font && karven::has_control_byte(*o.font))
        throw BadArguments{"--font " + karven::quoted(*o.font, 200) + " has a control character in its name"};
    if (karven::screen_file_kind(out) == karven::ScreenFileKind::None) throw BadArguments{"--out must name a .pgm or a .png file"};
    return o;
}

// Standard output, written once the screen file is; a failure there is the program's, not the
// user's.
int finish_output(int status) {
    std::cout.flush();
    if (std::cout && karven::standard_output_written()) return status;
    std::cerr << "karven-draw: cannot write to standard output\n";
    return karven::kExitOutputFailed;
}

int run(const Options& o) {
    std::optional<int16_t> drawn_status;  // the text form's
    karven::Screen screen;
    screen.set_mode(karven::VideoMode::Graphics640x350);
    try {
        if (o.commands) {
            const auto [px, py] = o.pen.value_or(std::pair<float, float>{320, 175});
            const karven::Point pen{karven::round_half_even(px), karven::round_half_even(py)};
            screen.set_pixel(pen, screen.get_pixel(pen));
            karven::draw_commands(screen, *o.commands);
        } else {
            std::string text;
            if (o.text) {
                std::string error;
                text = karven::cp866_from_utf8(*o.text, &error);
                if (!error.empty()) throw BadArguments{"--text: " + error};
            } else {
                text = parse_bytes(*o.bytes);
            }
            int16_t status = 0;
            karven::draw_text(screen, o.font.value_or(""), text, o.x.value_or(320), o.y.value_or(175),
                              o.colour.value_or(15), o.background.value_or(-1), o.scale.value_or(1),
                              o.angle.value_or(0), status);
            drawn_status = status;
        }
    } catch (const karven::TurtleError& e) {
        // In the text form the string is the one draw_text builds from the scale and the angle.
        if (!o.commands) std::cerr << "karven-draw: the scale and angle give a command string that the turtle language refuses\n";
        std::cerr << "karven-draw: the command string is refused at character " << e.position() + 1 << ": "
                  << e.reason() << '\n';
        return 1;
    }
    const karven::MouseDriver no_mouse(false);
    std::string error;
    if (!karven::write_screen_file(*o.out, screen, no_mouse, error)) {
        std::cerr << "karven-draw: " << error << '\n';
        return karven::kExitScreenFile;
    }
    if (drawn_status) std::cout << "status " << *drawn_status << '\n';
    return finish_output(0);
}

}  // namespace

int karven::karven_draw(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        if (options.help) {
            std::cout << kUsage;
            return finish_output(0);
        }
        return run(options);
    } catch (const BadArguments& bad) {
        std::cerr << "karven-draw: " << bad.message << " (karven-draw --help shows the usage)\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "karven-draw: " << e.what() << '\n';
        return 2;
    }
}
