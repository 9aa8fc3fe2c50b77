// The karven command: the game in a window, or a headless run from a script.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analyst/counting.h"
#include "analyst/play.h"
#include "analyst/strategy.h"
#include "app/analysis.h"
#include "app/kept_games.h"
#include "game/game.h"
#include "game/pictures.h"
#include "game/state.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/outputs.h"
#include "platform/headless/script.h"
#include "platform/kit/environment.h"
#include "platform/kit/exit_status.h"
#include "platform/kit/files.h"
#include "platform/kit/hints.h"
#include "platform/kit/options.h"
#include "platform/kit/quoting.h"
#include "platform/kit/run_caught.h"
#include "platform/kit/seconds.h"
#include "platform/kit/settings.h"
#include "platform/kit/signals.h"
#include "platform/kit/user_folders.h"
#include "platform/platform.h"
#ifdef KARVEN_HAVE_WINDOW
#include "platform/sdl/window_host.h"
#endif

#ifndef KARVEN_VERSION
// Stands in when the build defines no version: --version then prints "karven unknown".
#define KARVEN_VERSION "unknown"
#endif

namespace {

// What the command line asked for. Zero or an empty string means that an option was not given,
// which works because the readers of --scale and --movie-scale refuse 0. parse_arguments relies on
// this when it checks which options go together, so a new field needs a default that its reader
// cannot produce, or a flag beside it.
struct Arguments {
    bool help = false;
    bool version = false;
    bool history = false;
    bool headless = false;
    bool analyse = false;  // a headless run that prints the analyst's counts
    // Shared by --headless and --analyse, which parse_arguments does not allow together.
    std::string script_path;
    // Kept as text so that empty can mean not given: the number 0 is a valid time, midnight.
    std::string analyst_clock;  // --analyst: the start time whose field the analyst plays
    int scale = 0;
    bool fullscreen = false;
    bool integer_scaling = false;
    std::string record_path;
    bool verbose = false;
    karven::Language language = karven::Language::Russian;
    // Russian is both the default and a value one can ask for, so the language alone cannot show
    // whether --lang was given.
    bool language_given = false;
    std::string movie_path;
    int movie_scale = 0;
    bool movie_four_by_three = false;
};

using Option = karven::Option<Arguments>;

// Every option, its help text and how it is read: --help prints these texts.
const std::vector<Option>& options() {
    // Built at the first call and then shared by the parser and the help text. A reader returns
    // false, with error filled in, to refuse its value. The readers of plain flags return the
    // assignment itself, which stores true and accepts the option in one step.
    static const std::vector<Option> table = {
        {"--help", nullptr, "Print this help and exit.",
         [](Arguments& a, const char* const*, std::string&) { return a.help = true; }},
        {"--history", nullptr,
         "List the games the window kept (setting keep_games): the date and time each ended, the\n"
         "time of day its session started, its Score, its fixes and the analyst's Score on the\n"
         "same field; then the means and the bests. A damaged file is named and skipped.",
         [](Arguments& a, const char* const*, std::string&) { return a.history = true; }},
        {"--version", nullptr, "Print the version and exit.",
         [](Arguments& a, const char* const*, std::string&) { return a.version = true; }},
        {"--headless", "SCRIPT",
         "Run without a window, sound or real time: all input comes from SCRIPT (a file, or - for\n"
         "standard input), on a virtual clock that advances 1 ms at every device read. The same\n"
         "script always gives the same screen files, byte for byte. Exit status: the program's\n"
         "own (0) when it ends, 0 at the script's end command, 2 when the script is refused (the\n"
         "message names the line) or an output is the script itself, 3 when the program is still\n"
         "running 10 virtual seconds after the script's end (the sum of its waits), 4 when a\n"
         "screen file cannot be written (every output is looked at before the run); SIGINT,\n"
         "SIGTERM and SIGHUP end it at once, 128 + the signal, leaving no part of a file.",
         [](Arguments& a, const char* const* values, std::string&) {
             a.headless = true;
             a.script_path = values[0];
             return true;
         }},
        {"--analyse", "SCRIPT",
         "Play SCRIPT as --headless does and print a line for every fix of every game: the cell,\n"
         "its result, what it was charged, the placements of the five transmitters that agree with\n"
         "what was known just before it, how many of them have one on that cell, and the analyst's\n"
         "choice with its count; and a line for every game: its Score, its fixes and the Score the\n"
         "analyst reaches on the same field (or unfinished). Exit statuses as --headless.",
         [](Arguments& a, const char* const* values, std::string&) {
             a.analyse = true;
             a.script_path = values[0];
             return true;
         }},
        {"--analyst", "CLOCK",
         "Play the field that a start at the time of day CLOCK (seconds since midnight, as a\n"
         "script's clock) deals by the analyst's choices and print its lines as --analyse does,\n"
         "ending with its Score. With --record FILE also write a script of that game, which\n"
         "karven --headless replays to the same Score.",
         [](Arguments& a, const char* const* values, std::string& error) {
             // The number is dropped here: this reading is the check, and run_analyst reads the
             // same text again when it needs the value.
             uint32_t hundredths = 0;
             // Ok is the one case listed that leaves error empty, and the return below tests just
             // that.
             switch (karven::read_time_of_day(values[0], hundredths)) {
                 case karven::SecondsText::Ok: break;
                 case karven::SecondsText::TooManyDecimals:
                     error = "--analyst takes at most two decimals, not " + karven::quoted(values[0]);
                     break;
                 case karven::SecondsText::NotANumber:
                     error = "--analyst takes seconds since midnight, not " + karven::quoted(values[0]);
                     break;
                 case karven::SecondsText::Negative:
                 case karven::SecondsText::TooLarge:
                     error = "--analyst takes at least 0 and less than 86400, not " + karven::quoted(values[0]);
                     break;
             }
             a.analyst_clock = values[0];
             return error.empty();
         }},
        {"--movie", "FILE.gif",
         "With --headless: also write the whole run to FILE.gif as an animated GIF of what a\n"
         "person sees (pointer included), a frame for every change, each shown for the virtual\n"
         "time it stood; played once. Exit status 4 when it cannot be written.",
         [](Arguments& a, const char* const* values, std::string& error) {
             const std::string_view v = values[0];
             error = karven::file_name_problem("the movie of --movie", v);
             // The ending is looked at only when the name has no other problem, so the first
             // message is not overwritten. The size test refuses a bare ".gif", which has the
             // ending but no name before it.
             if (error.empty() && (v.size() <= 4 || !v.ends_with(".gif")))
                 error = "--movie takes a file name ending in .gif, not " + karven::quoted(v);
             a.movie_path = v;
             return error.empty();
         }},
        {"--movie-scale", "N", "Each pixel of the movie N x N pixels (1 to 4; default 1: 640 x 350).",
         [](Arguments& a, const char* const* values, std::string& error) {
             const std::string_view v = values[0];
             // Exactly one character is accepted, so "04" and "+2" are refused, and the digit can
             // be turned into its number by subtracting '0'.
             if (v.size() != 1 || v[0] < '1' || v[0] > '4') {
                 error = "--movie-scale takes a whole number from 1 to 4, not " + karven::quoted(v);
                 return false;
             }
             a.movie_scale = v[0] - '0';
             return true;
         }},
        {"--movie-aspect", "4:3",
         "Stretch the movie's frames down to the 4:3 of the monitor the game was made for\n"
         "(640 x 480, or 640N x 480N with --movie-scale N), as a player saw it.",
         [](Arguments& a, const char* const* values, std::string& error) {
             if (std::string_view(values[0]) != "4:3") {
                 error = "--movie-aspect takes 4:3, not " + karven::quoted(values[0]);
                 return false;
             }
             a.movie_four_by_three = true;
             return true;
         }},
        {"--scale", "N", "Window size: N times 640 x 480 (1 to 16). Default: the largest that fits the desktop.",
         [](Arguments& a, const char* const* values, std::string& error) {
             const std::string_view v = values[0];
             // At most two digits reach atoi, so it cannot overflow. An empty text, "-3" or "100"
             // becomes 0 and is then refused by the range test, as 17 is, so one message serves
             // all these cases.
             const bool digits =
                 !v.empty() && v.size() <= 2 && v.find_first_not_of("0123456789") == std::string_view::npos;
             const int n = digits ? std::atoi(values[0]) : 0;
             if (n < 1 || n > 16) {
                 error = "--scale takes a whole number from 1 to 16, not " + karven::quoted(v);
                 return false;
             }
             a.scale = n;
             return true;
         }},
        {"--fullscreen", nullptr, "Start in full screen.",
         [](Arguments& a, const char* const*, std::string&) { return a.fullscreen = true; }},
        {"--integer-scaling", nullptr,
         "Draw the picture only at whole multiples of 640 x 480, centred (in full screen and in a\n"
         "window made larger by hand): every pixel of the game the same size.",
         [](Arguments& a, const char* const*, std::string&) { return a.integer_scaling = true; }},
        {"--record", "FILE", "Write the session's input to FILE as a script that --headless replays.",
         [](Arguments& a, const char* const* values, std::string& error) {
             error = karven::file_name_problem("the recording", values[0]);
             a.record_path = values[0];
             return error.empty();
         }},
        {"--verbose", nullptr, "Say on standard error what the window cannot do (no sound).",
         [](Arguments& a, const char* const*, std::string&) { return a.verbose = true; }},
        {"--lang", "LANG",
         "The language of the game's texts: ru (the original) or en (English, every text in the\n"
         "same place). Keys stay the same: Y and N answer the exit question. Default: ru in headless\n"
         "runs; in the window the setting lang, else the locale (LC_ALL, LC_MESSAGES, LANG): ru for\n"
         "a Russian one, C, POSIX or none, en for any other.",
         [](Arguments& a, const char* const* values, std::string& error) {
             // language_given is set only for a known code; it is what later makes --lang win over
             // a script's lang, the settings and the locale.
             if (karven::language_from_code(values[0], a.language)) return a.language_given = true;
             error = "--lang takes one of " + karven::language_codes() + ", not " + karven::quoted(values[0]);
             return false;
         }},
    };
    return table;
}

// Builds the --help text from three sources: the usage and settings passages written here, the
// table of options, and the script commands as script_help tells them. A new option appears in the
// list by itself, but the usage lines at the top must be changed by hand.
std::string help_text() {
    std::string text =
        "Usage: karven [--scale N] [--fullscreen] [--integer-scaling] [--record FILE] [--verbose]\n"
        "              [--lang LANG]\n"
        "       karven --headless SCRIPT [--lang LANG]\n"
        "              [--movie FILE.gif [--movie-scale N] [--movie-aspect 4:3]]\n"
        "       karven --analyse SCRIPT [--lang LANG]\n"
        "       karven --analyst CLOCK [--record FILE]\n"
        "       karven --history\n"
        "\n"
        "KARVEN, the fox-hunting puzzle: find the five hidden transmitters on the 9 x 9 field.\n"
        "Without options the game opens in a window.\n"
        "\n"
        "Options:\n";
    for (const Option& option : options()) {
        // values is null for an option that takes none, so it is tested before it is joined on: "
        // --scale N", but "  --verbose".
        std::string head = std::string("  ") + option.name + (option.values ? std::string(" ") + option.values : "");
        text += head + "\n";
        std::string_view help = option.help;
        while (!help.empty()) {
            // Each line of the help is indented separately. For the last line find returns npos:
            // substr then takes all that is left, and the empty view set below ends the loop.
            const size_t end = help.find('\n');
            text += "      " + std::string(help.substr(0, end)) + "\n";
            help = end == std::string_view::npos ? std::string_view{} : help.substr(end + 1);
        }
    }
    text +=
        "\n"
        "Settings: the window reads $XDG_CONFIG_HOME/karven/karven.conf (else\n"
        "~/.config/karven/karven.conf) at start, lines of key = value; the options above win over\n"
        "it, and full screen switched in the window is written back. A damaged file gives one line\n"
        "and the defaults. Headless runs never read it.\n"
        "  lang = ru|en                  the language, as --lang; empty: the locale's\n"
        "  fullscreen = true|false       start in full screen, as --fullscreen\n"
        "  scale = N                     as --scale; 0, the default: the largest that fits\n"
        "  integer_scaling = true|false  the picture only at whole multiples of its size\n"
        "  capture_dir = FOLDER          where F12 and Shift+F12 save (absolute, or under ~/);\n"
        "                                default: $XDG_PICTURES_DIR/KARVEN, else ~/Pictures/KARVEN\n"
        "  keep_games = true|false       keep each finished game's recording in\n"
        "                                $XDG_DATA_HOME/karven/games (else ~/.local/share/karven/games)\n"
        "                                for karven --history; default true\n";
    text += "\n" + karven::script_help();
    text +=
        "\n"
        "Exit status 1 when this build has no window, 2 for bad arguments, 4 when the recording\n"
        "or standard output cannot be written, 70 when the program stops on an internal\n"
        "programming error or runs out of memory (the message says which).\n";
    return text;
}

// Reads the options one by one, then checks the combinations. The order of the checks counts:
// --history and --analyst are settled first, then --analyse is turned into a headless run, and the
// general rules for window and movie options come last and see it as one. On false, error holds
// the message that main prints.
bool parse_arguments(int argc, char** argv, Arguments& arguments, std::string& error) {
    if (!karven::parse_options(argc, argv, options(), arguments, error)) return false;
    // argc counts the program's name too, so "karven --history" has 2 and one more argument,
    // whatever it is, makes 3.
    if (arguments.history && argc > 2) {
        error = "--history lists the kept games: nothing goes with it";
        return false;
    }
    if (!arguments.analyst_clock.empty()) {
        // Every option that --analyst excludes has to be named here, each compared with its value
        // when not given. record_path is left out on purpose, since --record may go with it. A new
        // option for the window or for scripts needs a term of its own, or --analyst would
        // silently accept it.
        const bool alone = !arguments.headless && !arguments.analyse && arguments.scale == 0 && !arguments.fullscreen &&
                           !arguments.integer_scaling && !arguments.verbose && !arguments.language_given &&
                           arguments.movie_path.empty() && arguments.movie_scale == 0 && !arguments.movie_four_by_three;
        if (!alone) {
            error = "--analyst plays without a window or a script: only --record goes with it";
            return false;
        }
        return true;
    }
    if (arguments.analyse) {
        // This must be asked before headless is set below; afterwards every --analyse would look
        // like both options given.
        if (arguments.headless) {
            error = "--headless and --analyse each play a script: give one of them";
            return false;
        }
        // The general rule further down would refuse these as well, but its message would speak of
        // --headless, which the user did not type.
        if (arguments.scale != 0 || arguments.fullscreen || arguments.integer_scaling ||
            !arguments.record_path.empty()) {
            error =
                "--analyse runs without a window: --scale, --fullscreen, --integer-scaling and --record do not go with "
                "it";
            return false;
        }
        // From here on --analyse passes as a headless run, so the movie options are allowed with
        // it. main must therefore look at analyse before it looks at headless.
        arguments.headless = true;
    }
    const bool window_options =
        arguments.scale != 0 || arguments.fullscreen || arguments.integer_scaling || !arguments.record_path.empty();
    if (arguments.headless && window_options) {
        error =
            "--headless runs without a window: --scale, --fullscreen, --integer-scaling and --record do not go with it";
        return false;
    }
    const bool movie_options =
        !arguments.movie_path.empty() || arguments.movie_scale != 0 || arguments.movie_four_by_three;
    if (!arguments.headless && movie_options) {
        error = "--movie, --movie-scale and --movie-aspect go with --headless (in the window, Shift+F12 makes a movie)";
        return false;
    }
    // Reached with --headless or --analyse when movie options are present; without either, the
    // message above has already been given. "--headless a.txt --movie-scale 2" ends here, as there
    // is no movie to scale.
    if ((arguments.movie_scale != 0 || arguments.movie_four_by_three) && arguments.movie_path.empty()) {
        error = "--movie-scale and --movie-aspect need --movie FILE.gif";
        return false;
    }
    return true;
}

// Translates the game's columns and rows into the analyst's cell numbers, keeping the order of the
// transmitters. It is used for every dealt field, so the analyst and the game mean the same cells.
karven::analyst::Field field_of(const karven::GameState& s) {
    karven::analyst::Field field{};
    for (int i = 0; i < karven::analyst::kTransmitters; ++i) {
        const karven::Cell t = s.transmitters[i];
        field[i] = karven::analyst::cell_at(static_cast<int>(t.column), static_cast<int>(t.row));
    }
    return field;
}

// Translates a fix the game reports into the analyst's form. Any kind other than Found and Again
// is taken as a bearing, so a new kind in the game has to be given its own branch here. The Score
// is not part of the result; callers pass it on separately.
karven::analyst::Fix fix_of(const karven::FixSeen& seen) {
    using karven::analyst::FixResult;
    karven::analyst::Fix fix;
    fix.cell = karven::analyst::cell_at(seen.column, seen.row);
    fix.result = seen.kind == karven::FixSeen::Kind::Found   ? FixResult::Found
                 : seen.kind == karven::FixSeen::Kind::Again ? FixResult::Again
                                                             : FixResult::Bearing;
    fix.count = seen.count;
    fix.charged = seen.charged;
    return fix;
}

// The analysis is told of each game the program deals and each fix it makes.
void follow(karven::Game& game, karven::RunAnalysis& analysis) {
    // The first function is called for a dealt field, the second for a fix. Both hold a reference
    // to analysis, so it must live as long as the game can still call them; the callers declare it
    // before the game.
    game.watch({[&analysis](const karven::GameState& s) { analysis.game_dealt(field_of(s)); },
                [&analysis](const karven::FixSeen& seen) { analysis.fix_made(fix_of(seen), seen.score); }});
}

// A script's own `lang` gives its language unless --lang does. With --analyse the analysis
// follows the game.
int run_script(const std::string& path, const Arguments& arguments, const karven::MovieRequest& movie,
               karven::RunAnalysis* analysis) {
    // Everything that can be refused is settled before the game starts: the script is read, then
    // parsed, then its language and its outputs are checked. Each failure prints one line and
    // returns its own status, so a refused script does not play in part.
    std::string text;
    std::string error;
    karven::Script script;
    if (!karven::read_script_text(path, text, error)) {
        std::fprintf(stderr, "karven: %s\n", error.c_str());
        return karven::kExitScriptRefused;
    }
    karven::Language language = arguments.language;
    karven::Language named = language;
    bool parsed = karven::parse_script(text, script, error);
    // An unknown language is made to look like a parse error, so that it gets the same message
    // form with its line number. The check is made even when --lang was given, so whether a script
    // is accepted does not depend on the option.
    if (parsed && !script.language.empty() && !karven::language_from_code(script.language, named)) {
        parsed = false;
        error = "line " + std::to_string(script.language_line) + ": lang takes one of " + karven::language_codes() +
                ", not " + karven::quoted(script.language);
    }
    if (!parsed) {
        // "-" is the sign for standard input and would say little in a message.
        const std::string name = path == "-" ? std::string("standard input") : karven::quoted_path(path);
        std::fprintf(stderr, "karven: %s, %s\n", name.c_str(), error.c_str());
        return karven::kExitScriptRefused;
    }
    // With --lang en and a script that says ru the game runs in English; without the option the
    // script's ru is taken, and a script that names no language leaves the default.
    if (!arguments.language_given && !script.language.empty()) language = named;
    // This has to come before run_headless, both because it may stop the run and because the
    // script is moved away there.
    const karven::OutputCheck outputs = karven::check_outputs(script, path, movie.path);
    if (outputs.exit_status != 0) {
        std::fprintf(stderr, "karven: %s\n", outputs.message.c_str());
        return outputs.exit_status;
    }
    return karven::run_headless(
        std::move(script),
        [language, analysis](karven::Platform& platform) {
            // The game can be made only here, where the platform is handed over. The analysis must
            // be attached before run, or it would miss the first field dealt.
            karven::Game game(platform, language);
            if (analysis != nullptr) follow(game, *analysis);
            return game.run();
        },
        movie);
}

// Plays the script with an analysis attached and prints its lines. finish is called whatever the
// status was, so a game cut short still gets its line. If the output could not be written, that
// status replaces the run's own.
int run_analysis(const Arguments& arguments, const karven::MovieRequest& movie) {
    karven::RunAnalysis analysis;
    const int status = run_script(arguments.script_path, arguments, movie, &analysis);
    analysis.finish();
    if (karven::standard_output_written()) return status;
    std::fputs("karven: cannot write to standard output\n", stderr);
    return karven::kExitOutputFailed;
}

// The field the game deals at start-up at that time of day: the game starts in a headless run
// that stops once the field is dealt.
karven::analyst::Field field_dealt_at(uint32_t clock_hundredths) {
    karven::Script script;
    // Hundredths become milliseconds: 4325007 gives 43250070. The value is widened before the
    // multiplication.
    script.clock_ms = uint64_t{clock_hundredths} * 10;
    karven::analyst::Field field{};
    karven::run_headless(std::move(script), [&field](karven::Platform& platform) {
        karven::Game game(platform);
        game.watch({[&field](const karven::GameState& s) {
                        field = field_of(s);
                        // Throwing leaves game.run() from inside the callback as soon as the field
                        // is copied, so the game gets no further than the deal. The status carried
                        // along is not used: the caller needs the field alone. No function is
                        // given for fixes, as none can be made before this.
                        throw karven::HostStop{karven::kExitEnded};
                    },
                    nullptr});
        return game.run();
    });
    return field;
}

int run_analyst(const Arguments& arguments) {
    uint32_t hundredths = 0;
    // The result is not tested because the option's reader has already refused any text that does
    // not read as a time of day.
    karven::read_time_of_day(arguments.analyst_clock, hundredths);
    // The field comes from the game itself, started at that time, so the analyst plays what a
    // player would be dealt. An empty record_path means that no script is written.
    const int status = karven::play_analyst_game(hundredths, field_dealt_at(hundredths), arguments.record_path);
    if (karven::standard_output_written()) return status;
    std::fputs("karven: cannot write to standard output\n", stderr);
    return karven::kExitOutputFailed;
}

// Plays a kept game's recording headless and takes its last game that ended.
bool replay_kept(const std::string& path, karven::KeptGame& kept, std::string& why) {
    // Used by print_history for one file at a time. The recording is played again from its start,
    // since the Score and the fixes are not stored in it. False is returned, with why, when the
    // file cannot be read or parsed, or when no game ends in it; kept's scores are filled in only
    // on success.
    std::string text;
    karven::Script script;
    if (!karven::read_script_text(path, text, why) || !karven::parse_script(text, script, why)) return false;
    // Back from the script's milliseconds to hundredths, the unit of KeptGame: 43250070 gives
    // 4325007.
    kept.start_hundredths = static_cast<uint32_t>(script.clock_ms / 10);
    // The list writes no screen files, whatever the file asks for.
    std::erase_if(script.events,
                  [](const karven::ScriptEvent& e) { return e.kind == karven::ScriptEventKind::Screen; });
    // false keeps the analysis from printing a line for each fix, which would break up the table
    // of the history.
    karven::RunAnalysis analysis(false);
    // Taken out first, because the next line moves the script into the host.
    const bool mouse_installed = script.mouse_installed;
    karven::HeadlessHost host(std::move(script));
    // The platform is built on the host and the game on the platform, so they are declared in this
    // order and destroyed in the reverse one.
    karven::Platform platform(host, mouse_installed);
    karven::Game game(platform);
    follow(game, analysis);
    // The status is ignored on purpose: what counts is whether a game ended during the replay, and
    // last_ended answers that below.
    karven::run_caught([&] { return game.run(); });
    karven::RunAnalysis::Ended ended;
    if (!analysis.last_ended(ended)) {
        why = "no game ends in it";
        return false;
    }
    kept.score = ended.score;
    kept.fixes = ended.fixes;
    kept.analyst = ended.analyst;
    return true;
}

#ifdef KARVEN_HAVE_WINDOW
// What the window adds to the game: the finished games kept, when the setting says so (the
// session is recorded to the --record file, or to a file of its own in the games folder removed
// at the end, and each game that ends has a copy of it so far), and the hints that F2 shows.
class WindowFollower {
public:
    WindowFollower(const karven::UserFolders& folders, const karven::Settings& settings,
                   karven::WindowOptions& window) {
        // Set before the first return, so the hints work even when no games are kept. The window
        // gets the address of a member, so this object must stay where it is and outlive the
        // window's run.
        window.hints = &hints_;
        if (!settings.keep_games) return;
        folder_ = karven::games_folder(folders);
        std::string reason;
        if (folder_.empty() || !karven::make_folders(folder_, reason)) {
            std::fprintf(stderr, "karven: games are not kept: %s\n",
                         folder_.empty() ? "there is no home folder" : reason.c_str());
            // An empty folder_ is the sign for not keeping, which keep() tests. The failure is
            // reported once here and the game opens all the same.
            folder_.clear();
            return;
        }
        // With --record the user's own file serves as the source of the copies, so the session is
        // not recorded twice.
        session_ = window.record_path;
        if (session_.empty()) {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            // The name begins with a dot and not with a date, so is_kept_name turns it down and
            // --history does not list a session still in progress. The microseconds keep sessions
            // started at different moments apart.
            session_ = folder_ + "/.session-" +
                       std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) + ".txt";
            own_session_ = true;
            // The window records to whatever path stands here, so this must happen before
            // run_in_window is called.
            window.record_path = session_;
        }
    }
    ~WindowFollower() {
        // A file named with --record belongs to the user and stays; only the one named by the
        // constructor is removed.
        if (own_session_) std::remove(session_.c_str());
    }
    // A copy would remove the same session file a second time, and the window's pointer would
    // still lead to the first object's hints.
    WindowFollower(const WindowFollower&) = delete;
    WindowFollower& operator=(const WindowFollower&) = delete;

    void follow(karven::Game& game) {
        game.watch({[this](const karven::GameState&) {
                        // What was learned belongs to the field before; the hints are drawn anew
                        // at once, so that a new game does not open with the old tints.
                        known_ = {};
                        show_hints();
                    },
                    [this](const karven::FixSeen& seen) {
                        // The fix is learned first because both steps below depend on it: the
                        // hints are counted from known_, and the number found in it decides
                        // whether the game has ended.
                        karven::analyst::learn(known_, fix_of(seen));
                        show_hints();
                        // A game ends in one of two ways: the fifth transmitter is found, or the
                        // Score reaches the limit. The copy is made at this very fix, so the
                        // recording so far stops near the game's end.
                        const bool ended = known_.found.size() == karven::analyst::kTransmitters ||
                                           seen.score >= karven::analyst::kScoreLimit;
                        if (ended) keep();
                    }});
    }

private:
    // Called at each game's end, so one session can leave several files, each holding the input
    // from the session's start. A failure is reported and play goes on.
    void keep() {
        if (folder_.empty()) return;
        std::string reason;
        if (!karven::keep_game(folder_, session_, std::time(nullptr), reason))
            std::fprintf(stderr, "karven: the game is not kept: %s\n", reason.c_str());
    }

    // Every cell not found tinted by its chance of holding a Transmitter, in five steps (below
    // 1/16, 1/8, 1/4, 1/2, and above), the analyst's choice outlined; over the cell's picture.
    void show_hints() {
        namespace analyst = karven::analyst;
        const analyst::Analysis analysis = analyst::analyse(known_);
        // Starts every cell afresh, so no tint is left over from the fix before.
        hints_.cells.assign(analyst::kCells, {});
        for (int cell = 0; cell < analyst::kCells; ++cell) {
            karven::HintCell& h = hints_.cells[cell];
            // Cells lie 32 pixels apart across and 28 down; the rectangle is one pixel smaller
            // each way, which leaves a line between neighbours. Column 3, row 2 gives x 90 and y
            // 65. The last value, the step, starts at 0 for no tint.
            h = {32 * analyst::column_of(cell) - 6, 28 * analyst::row_of(cell) + 9, 31, 27, 0};
            const uint64_t here = analysis.here[cell];
            const uint64_t all = analysis.placements;
            const bool found = std::find(known_.found.begin(), known_.found.end(), cell) != known_.found.end();
            // A cell already found, or one that no placement uses, keeps step 0. This also means
            // that the comparison below never runs with a count of zero.
            if (found || here == 0) continue;
            // The share is compared by multiplying, which needs no division or rounding. With 1000
            // placements and 100 on this cell, 1600 is not below 1000 but 800 is, so the step is
            // 2. A share of exactly 1/8 falls into the higher step, 3.
            h.step = 16 * here < all ? 1 : 8 * here < all ? 2 : 4 * here < all ? 3 : 2 * here < all ? 4 : 5;
        }
        hints_.outlined = analyst::analyst_choice(known_, analysis);
    }

    std::string folder_;  // "" when games are not kept
    // The recording that keep() copies from: the user's --record file or the follower's own.
    std::string session_;
    // True when the constructor chose the session's name, and so the destructor has to remove the
    // file.
    bool own_session_ = false;
    // What the player has learned in the game under way; the hints are worked out from this and
    // not from the real field.
    karven::analyst::Position known_;
    karven::Hints hints_;
};

// The window's language: --lang, else the settings', else the locale's.
karven::Language window_language(const Arguments& arguments, const karven::Settings& settings) {
    if (arguments.language_given) return arguments.language;
    karven::Language language = karven::Language::Russian;
    // An empty setting or a code that is not known falls through to the locale instead of stopping
    // the start.
    if (!settings.lang.empty() && karven::language_from_code(settings.lang, language)) return language;
    karven::language_from_code(karven::language_of_locale(karven::system_environment), language);
    return language;
}
#endif

// Gathers the window's options from the command line and the settings, then runs the game in it.
// The options are complete only after the follower is made, since it adds the hints and perhaps a
// recording path. A build without a window prints a message and returns its own status.
int run_window(const Arguments& arguments) {
#ifdef KARVEN_HAVE_WINDOW
    const karven::UserFolders folders = karven::user_folders();
    const std::string settings_path = karven::settings_path(folders);
    std::string warning;
    const karven::Settings settings = karven::load_settings(settings_path, warning);
    if (!warning.empty()) std::fprintf(stderr, "karven: %s\n", warning.c_str());
    karven::WindowOptions window;
    // 0 means not given, so the setting is used; a setting of 0 in turn leaves the size to the
    // window.
    window.scale = arguments.scale != 0 ? arguments.scale : settings.scale;
    // The option can switch this on; without it the setting decides. The same holds for integer
    // scaling below.
    window.fullscreen = arguments.fullscreen || settings.fullscreen;
    window.integer_scaling = arguments.integer_scaling || settings.integer_scaling;
    window.record_path = arguments.record_path;
    window.verbose = arguments.verbose;
    // The Field's cells, 32 x 28 pixels: at the exit question, whose pointer keeps to the top
    // line, the desktop's arrow shows where the hand is over the field.
    window.cell_width = 32;
    window.cell_height = 28;
    window.capture_folder = karven::capture_folder(settings.capture_dir, folders);
    // Full screen switched in the window is kept for the next start; a file that could not be
    // read is left as the player wrote it.
    const bool keep = warning.empty() && !settings_path.empty();
    // The function holds its own copy of the settings as loaded, and changes nothing but
    // fullscreen in it. Options of this one start, such as --scale 3, are therefore not written
    // into the file. It is mutable because the copy is updated at each switch.
    window.fullscreen_changed = [kept = settings, settings_path, keep](bool on) mutable {
        if (!keep) return;
        kept.fullscreen = on;
        std::string reason;
        if (!karven::save_settings(settings_path, kept, reason))
            std::fprintf(stderr, "karven: cannot keep the settings in %s: %s\n", settings_path.c_str(), reason.c_str());
    };
    window.icon_rgb = karven::transmitter_picture_rgb();
    window.icon_width = karven::kPictureWidth;
    window.icon_height = karven::kPictureHeight;
    const karven::Language language = window_language(arguments, settings);
    // Left unset for Russian, the language a headless run takes when nothing names one.
    if (language != karven::Language::Russian) window.script_language = karven::language_code(language);
    // Made after record_path is filled in, as it looks there for the user's file, and before the
    // window opens. It is destroyed after run_in_window has returned, so a session file of its own
    // is there for the whole run.
    WindowFollower follower(folders, settings, window);
    return karven::run_in_window(window, [language, &follower](karven::Platform& platform) {
        karven::Game game(platform, language);
        follower.follow(game);
        return game.run();
    });
#else
    (void)arguments;
    std::fputs(
        "karven: this build has no window (it was built without SDL2); "
        "run a script with karven --headless SCRIPT\n",
        stderr);
    return karven::kExitNoWindow;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // Both calls come before the arguments are read, so they are in force for the error messages
    // and the help as well as for the runs.
    karven::hold_closed_standard_streams();
    karven::ignore_broken_pipes();
    Arguments arguments;
    std::string error;
    if (!parse_arguments(argc, argv, arguments, error)) {
        std::fprintf(stderr, "karven: %s (see karven --help)\n", error.c_str());
        return karven::kExitBadArguments;
    }
    // Answered before any run is started, so --version beside --headless plays nothing. Help wins
    // when both are given.
    if (arguments.help || arguments.version) {
        if (arguments.help) {
            std::fputs(help_text().c_str(), stdout);
        } else {
            std::printf("karven %s\n", KARVEN_VERSION);
        }
        if (karven::standard_output_written()) return 0;
        std::fputs("karven: cannot write to standard output\n", stderr);
        return karven::kExitOutputFailed;
    }
    const karven::MovieRequest movie{
        arguments.movie_path, std::max(arguments.movie_scale, 1),
        arguments.movie_four_by_three ? karven::MovieShape::FourByThree : karven::MovieShape::Native};
    // One mode is chosen, in this order. analyse must be tested before headless, because
    // parse_arguments sets headless for it too and the run would otherwise go without its
    // analysis. All modes run inside run_caught, and report_end turns what it returns into the
    // exit status.
    return karven::report_end(karven::run_caught([&] {
        if (arguments.history) {
            return karven::print_history(karven::games_folder(karven::user_folders()), replay_kept);
        }
        if (!arguments.analyst_clock.empty()) return run_analyst(arguments);
        if (arguments.analyse) return run_analysis(arguments, movie);
        return arguments.headless ? run_script(arguments.script_path, arguments, movie, nullptr)
                                  : run_window(arguments);
    }));
}
