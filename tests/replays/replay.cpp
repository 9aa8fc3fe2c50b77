// Runs one golden replay and compares what it leaves with the expected files beside it, or, when
// KARVEN_BLESS names a file, makes those files anew and adds a line to that file for each one
// that changed, is new or went (scripts/bless-replays).
//
//   replay KARVEN KARVEN_DRAW REPLAY
//
// A replay is NAME.txt, a headless script for `karven --headless`, or NAME.draw, one karven-draw
// call a line (shell words; $REPLAYS is the folder of the replays, for fixtures). A comment line
// `# exit N` gives the exit status expected of the run (NAME.txt: required) or of the calls below
// it (NAME.draw: 0 until one says otherwise); in NAME.txt, `# options WORDS` gives karven's
// options after the script (`# options --lang en`). The run happens in a scratch folder; every
// screen file X.pgm it writes must match NAME/X.pgm.gz byte for byte, every X.png (the picture
// as a person sees it) must show the pixels of NAME/X.png, no screen may be missing or extra, and
// what the run printed on standard output must match NAME/stdout.txt (absent: nothing).
#include <png.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using karven::testing::file_bytes;
using karven::testing::ScratchFolder;

constexpr const char* kUsage = "usage: replay KARVEN KARVEN_DRAW REPLAY.txt|REPLAY.draw\n";
constexpr const char* kStdout = "stdout.txt";
constexpr const char* kStderr = "stderr.txt";

struct Call {
    std::string arguments;  // shell words after the program's name
    int exit_status = 0;
    int line = 0;
};

struct Replay {
    std::string name;
    fs::path expected;  // the folder of the expected files
    std::string program;
    std::vector<Call> calls;
};

struct Mismatch {
    std::string message;
};

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The whole contents of a gzip file; false with a message when it cannot be read.
bool read_gzip(const fs::path& path, std::string& bytes, std::string& error) {
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) {
        error = "cannot open " + path.string();
        return false;
    }
    bytes.clear();
    char buffer[1 << 16];
    int n = 0;
    while ((n = gzread(in, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
    int code = Z_OK;
    const std::string message = n < 0 ? gzerror(in, &code) : "";
    gzclose(in);
    if (n < 0) error = "cannot read " + path.string() + ": " + message;
    return n == 0;
}

bool write_gzip(const fs::path& path, const std::string& bytes) {
    gzFile out = gzopen(path.c_str(), "wb9");
    if (out == nullptr) return false;
    const bool written = bytes.empty() || gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())) > 0;
    return gzclose(out) == Z_OK && written;
}

// `# exit N`: the status expected from here on; false when the line is not of that form.
bool exit_line(const std::string& line, int& status) {
    std::istringstream in(line);
    std::string hash, word, rest;
    if (!(in >> hash >> word) || hash != "#" || word != "exit") return false;
    if (!(in >> status) || (in >> rest) || status < 0 || status > 255) status = -1;
    return true;
}

// `# options WORDS`: the shell words after the script; false when the line is not of that form.
bool options_line(const std::string& line, std::string& options) {
    std::istringstream in(line);
    std::string hash, word;
    if (!(in >> hash >> word) || hash != "#" || word != "options") return false;
    std::getline(in >> std::ws, options);
    return true;
}

Replay read_replay(const fs::path& file, const std::string& karven, const std::string& karven_draw) {
    Replay replay;
    replay.name = file.stem().string();
    replay.expected = file.parent_path() / replay.name;
    const bool draw = file.extension() == ".draw";
    if (!draw && file.extension() != ".txt") throw Mismatch{"a replay is NAME.txt or NAME.draw"};
    std::ifstream in(file);
    if (!in) throw Mismatch{"cannot read " + file.string()};
    replay.program = draw ? karven_draw : karven;

    int status = draw ? 0 : -2;  // -2: no `# exit` line yet
    std::string options;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        int said = 0;
        if (exit_line(line, said)) {
            if (said < 0) throw Mismatch{"line " + std::to_string(number) + ": write `# exit N`, N 0 to 255"};
            status = said;
        } else if (!draw) {
            options_line(line, options);  // every other line is the script's own
        } else if (line.find_first_not_of(" \t\r") != std::string::npos && line[0] != '#') {
            replay.calls.push_back({line, status, number});
        }
    }
    if (draw && replay.calls.empty()) throw Mismatch{"no karven-draw call"};
    if (!draw) {
        if (status == -2) throw Mismatch{"no `# exit N` line giving the expected exit status"};
        const std::string script = quoted(fs::absolute(file).string());
        replay.calls.push_back({"--headless " + script + (options.empty() ? "" : " " + options), status, 0});
    }
    return replay;
}

// The exit status of the shell command, or -1 when it did not exit (a signal).
int run_command(const std::string& command) {
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> files_ending(const fs::path& folder, const std::string& ending) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            names.push_back(name.substr(0, name.size() - ending.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Pgm {
    std::string magic, palette, size, depth;
    size_t pixels = 0;  // offset of the first pixel
    int width = 0;
};

// The four header lines of a screen file; false when there are not four.
bool pgm_header(const std::string& bytes, Pgm& pgm) {
    std::string* lines[] = {&pgm.magic, &pgm.palette, &pgm.size, &pgm.depth};
    size_t at = 0;
    for (std::string* line : lines) {
        const size_t end = bytes.find('\n', at);
        if (end == std::string::npos) return false;
        *line = bytes.substr(at, end - at);
        at = end + 1;
    }
    pgm.pixels = at;
    std::istringstream(pgm.size) >> pgm.width;
    return true;
}

std::vector<long> numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<long> values;
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        const long value = std::strtol(word.c_str(), &end, 10);
        if (*end == '\0') values.push_back(value);
    }
    return values;
}

// What differs between two screen files, first the header and then the first pixel; "" when
// they are the same.
std::string screen_difference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return "";
    Pgm e;
    Pgm a;
    if (!pgm_header(expected, e)) return "the expected file is not a screen file";
    if (!pgm_header(actual, a)) return "the run wrote a file that is not a screen file";
    if (e.magic != a.magic) return "starts \"" + a.magic + "\", expected \"" + e.magic + "\"";
    if (e.palette != a.palette) {
        const std::vector<long> ep = numbers(e.palette);
        const std::vector<long> ap = numbers(a.palette);
        if (ep.size() == ap.size())
            for (size_t i = 0; i < ep.size(); ++i)
                if (ep[i] != ap[i])
                    return "palette register " + std::to_string(i) + " is " + std::to_string(ap[i]) + ", expected " +
                           std::to_string(ep[i]);
        return "palette \"" + a.palette + "\", expected \"" + e.palette + "\"";
    }
    if (e.size != a.size || e.depth != a.depth)
        return "size and depth \"" + a.size + " " + a.depth + "\", expected \"" + e.size + " " + e.depth + "\"";
    const size_t count = std::min(expected.size(), actual.size()) - e.pixels;
    size_t first = count;
    size_t differing = 0;
    for (size_t i = 0; i < count; ++i)
        if (expected[e.pixels + i] != actual[a.pixels + i]) {
            first = std::min(first, i);
            ++differing;
        }
    if (differing == 0) return std::to_string(actual.size()) + " bytes, expected " + std::to_string(expected.size());
    const size_t width = e.width > 0 ? static_cast<size_t>(e.width) : 1;
    return "first differing pixel (" + std::to_string(first % width) + ", " + std::to_string(first / width) +
           "): attribute " + std::to_string(static_cast<unsigned char>(actual[a.pixels + first])) + ", expected " +
           std::to_string(static_cast<unsigned char>(expected[e.pixels + first])) + " (" + std::to_string(differing) +
           " pixels differ)";
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// A PNG's pixels as red, green and blue; false when the bytes are no PNG.
bool decode_png(const std::string& bytes, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

std::string colour_at(const Picture& picture, size_t pixel) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", picture.rgb[3 * pixel], picture.rgb[3 * pixel + 1],
                  picture.rgb[3 * pixel + 2]);
    return text;
}

// What differs between the pictures of two PNG files, the size or the first pixel; "" when they
// show the same pixels, however they are compressed.
std::string picture_difference(const std::string& expected, const std::string& actual) {
    Picture e;
    Picture a;
    if (!decode_png(expected, e)) return "the expected file is not a PNG file";
    if (!decode_png(actual, a)) return "the run wrote a file that is not a PNG file";
    if (e.width != a.width || e.height != a.height)
        return std::to_string(a.width) + " x " + std::to_string(a.height) + " pixels, expected " +
               std::to_string(e.width) + " x " + std::to_string(e.height);
    const size_t count = static_cast<size_t>(e.width) * static_cast<size_t>(e.height);
    size_t first = count;
    size_t differing = 0;
    for (size_t i = 0; i < count; ++i)
        if (!std::equal(&e.rgb[3 * i], &e.rgb[3 * i + 3], &a.rgb[3 * i])) {
            first = std::min(first, i);
            ++differing;
        }
    if (differing == 0) return "";
    const size_t width = static_cast<size_t>(e.width);
    return "first differing pixel (" + std::to_string(first % width) + ", " + std::to_string(first / width) +
           "): colour " + colour_at(a, first) + ", expected " + colour_at(e, first) + " (" + std::to_string(differing) +
           " pixels differ)";
}

// A kind of screen file a run writes, and how its expected file is kept.
struct Kind {
    const char* written;  // the screen file's ending
    const char* kept;     // the expected file's ending
};
// The attributes and palette, byte for byte, gzipped; the picture, as PNG (compressed already).
constexpr Kind kKinds[] = {{".pgm", ".pgm.gz"}, {".png", ".png"}};

bool is_png(const Kind& kind) { return std::string(kind.written) == ".png"; }

bool read_kept(const Kind& kind, const fs::path& path, std::string& bytes, std::string& error) {
    if (!is_png(kind)) return read_gzip(path, bytes, error);
    std::error_code unused;
    bytes = file_bytes(path);
    if (!bytes.empty() || fs::exists(path, unused)) return true;
    error = "cannot read " + path.string();
    return false;
}

bool write_kept(const Kind& kind, const fs::path& path, const std::string& bytes) {
    if (!is_png(kind)) return write_gzip(path, bytes);
    std::ofstream out(path, std::ios::binary);
    return static_cast<bool>(out << bytes) && static_cast<bool>(out.flush());
}

std::string difference(const Kind& kind, const std::string& expected, const std::string& actual) {
    return is_png(kind) ? picture_difference(expected, actual) : screen_difference(expected, actual);
}

// The first line where two texts differ, for the standard output.
std::string text_difference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return "";
    std::istringstream e(expected);
    std::istringstream a(actual);
    std::string el;
    std::string al;
    for (int line = 1;; ++line) {
        const bool more_e = static_cast<bool>(std::getline(e, el));
        const bool more_a = static_cast<bool>(std::getline(a, al));
        if (!more_e && !more_a) return "differs in its line ends";
        if (!more_e || !more_a || el != al)
            return "line " + std::to_string(line) + " is \"" + (more_a ? al : "(none)") + "\", expected \"" +
                   (more_e ? el : "(none)") + "\"";
    }
}

// Runs every call; returns the failures of their exit statuses.
std::vector<std::string> run_calls(const Replay& replay, const fs::path& folder, const fs::path& replays) {
    std::vector<std::string> failures;
    for (const Call& call : replay.calls) {
        const std::string command = "cd " + quoted(folder.string()) + " && REPLAYS=" + quoted(replays.string()) +
                                    " && " + quoted(replay.program) + " " + call.arguments + " >>" + kStdout + " 2>>" +
                                    kStderr;
        const int status = run_command(command);
        if (status != call.exit_status) {
            const std::string where = call.line > 0 ? "the call of line " + std::to_string(call.line) : "the run";
            failures.push_back(where + " exited with status " +
                               (status < 0 ? std::string("(killed)") : std::to_string(status)) + ", expected " +
                               std::to_string(call.exit_status));
        }
    }
    return failures;
}

std::vector<std::string> compare(const Replay& replay, const fs::path& folder) {
    std::vector<std::string> failures;
    for (const Kind& kind : kKinds) {
        const std::vector<std::string> actual = files_ending(folder, kind.written);
        const std::vector<std::string> expected = files_ending(replay.expected, kind.kept);
        for (const std::string& screen : expected) {
            const std::string shown = replay.name + "/" + screen + kind.written;
            if (!std::binary_search(actual.begin(), actual.end(), screen)) {
                failures.push_back("screen " + shown + " was not written");
                continue;
            }
            std::string want;
            std::string error;
            if (!read_kept(kind, replay.expected / (screen + kind.kept), want, error)) {
                failures.push_back(error);
                continue;
            }
            const std::string found = difference(kind, want, file_bytes(folder / (screen + kind.written)));
            if (!found.empty()) failures.push_back("screen " + shown + ": " + found);
        }
        for (const std::string& screen : actual)
            if (!std::binary_search(expected.begin(), expected.end(), screen))
                failures.push_back("screen " + replay.name + "/" + screen + kind.written +
                                   " was written but is not expected (scripts/bless-replays adds it)");
    }
    const std::string found = text_difference(file_bytes(replay.expected / kStdout), file_bytes(folder / kStdout));
    if (!found.empty()) failures.push_back("standard output: " + found);
    return failures;
}

// Makes the expected files anew from the run and reports each one that changed, appeared or went.
// An expected file that already matches is left as it is.
bool bless(const Replay& replay, const fs::path& folder, std::ostream& report) {
    std::error_code error;
    fs::create_directories(replay.expected, error);
    bool ok = true;
    for (const Kind& kind : kKinds) {
        const std::vector<std::string> actual = files_ending(folder, kind.written);
        for (const std::string& screen : actual) {
            const fs::path path = replay.expected / (screen + kind.kept);
            const std::string bytes = file_bytes(folder / (screen + kind.written));
            std::string old;
            std::string unread;
            const bool existed = fs::exists(path);
            if (existed && read_kept(kind, path, old, unread) && difference(kind, old, bytes).empty()) continue;
            if (!write_kept(kind, path, bytes)) {
                std::cerr << "cannot write " << path.string() << '\n';
                ok = false;
                continue;
            }
            report << (existed ? "changed " : "new     ") << replay.name << "/" << screen << kind.kept << '\n';
        }
        for (const std::string& screen : files_ending(replay.expected, kind.kept))
            if (!std::binary_search(actual.begin(), actual.end(), screen)) {
                fs::remove(replay.expected / (screen + kind.kept), error);
                report << "removed " << replay.name << "/" << screen << kind.kept << '\n';
            }
    }
    const std::string output = file_bytes(folder / kStdout);
    const fs::path expected_output = replay.expected / kStdout;
    if (output != file_bytes(expected_output)) {
        const bool existed = fs::exists(expected_output);
        if (output.empty()) {
            fs::remove(expected_output, error);
        } else {
            std::ofstream(expected_output, std::ios::binary) << output;
        }
        report << (output.empty() ? "removed "
                   : existed      ? "changed "
                                  : "new     ")
               << replay.name << "/" << kStdout << '\n';
    }
    if (fs::is_empty(replay.expected, error)) fs::remove(replay.expected, error);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const char* bless_log = std::getenv("KARVEN_BLESS");
    if (args.size() != 3) {
        std::cerr << kUsage;
        return 2;
    }
    const fs::path file = args[2];
    try {
        const Replay replay = read_replay(file, args[0], args[1]);
        const ScratchFolder scratch("replay-" + replay.name);
        std::vector<std::string> failures = run_calls(replay, scratch.path(), fs::absolute(file).parent_path());
        if (bless_log != nullptr) {
            std::ofstream report(bless_log, std::ios::app);
            // A run that ends otherwise than its script says is no state to keep.
            if (!failures.empty())
                failures.push_back("not blessed: mend the run or its `# exit` line");
            else if (!bless(replay, scratch.path(), report))
                failures.push_back("some expected files could not be written");
        } else {
            const std::vector<std::string> more = compare(replay, scratch.path());
            failures.insert(failures.end(), more.begin(), more.end());
        }
        for (const std::string& failure : failures) std::cerr << "replay " << replay.name << ": " << failure << '\n';
        if (!failures.empty()) {
            const std::string errors = file_bytes(scratch.path() / kStderr);
            if (!errors.empty()) std::cerr << "what the run wrote on standard error:\n" << errors;
            return 1;
        }
        return 0;
    } catch (const Mismatch& problem) {
        std::cerr << "replay " << file.string() << ": " << problem.message << '\n';
        return 2;
    } catch (const fs::filesystem_error& problem) {
        std::cerr << "replay " << file.string() << ": " << problem.what() << '\n';
        return 2;
    }
}
