/*
 * Turns settings into text and back through one table, whose rows pair a key with the functions
 * that read and write its value. Loading takes the file's text, parses it line by line against the
 * table and gives either all of its settings or the plain defaults. Saving writes out every row
 * and passes the bytes on as one whole file.
 */
#include "platform/kit/settings.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/kit/files.h"
#include "platform/kit/quoting.h"
#include "platform/kit/user_folders.h"

namespace karven {
namespace {

// Far more than any settings file holds; a longer file is something else.
constexpr size_t kLongestFile = 64 * 1024;

// Taking "\r" as a blank lets files with Windows line ends parse like the others. Text of blanks
// alone gives an empty view, which callers test for.
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool read_bool(std::string_view value, bool& out) {
    if (value == "true" || value == "false") {
        out = value == "true";
        return true;
    }
    return false;
}

std::string bool_text(bool value) { return value ? "true" : "false"; }

// One setting: its key, the comment written above it, how its value is read (an empty value
// is the default and never comes here) and written.
struct Key {
    // The name is matched exactly, capitals included, when a file is read.
    const char* name;
    const char* comment;
    const char* expected;  // what the value may be, for the message about a bad one
    // May change settings even when it returns false, so a caller must drop the settings after a
    // failure.
    bool (*read)(std::string_view value, Settings& settings);
    std::string (*write)(const Settings& settings);
};

// Built at the first call and kept. The order of the rows is the order in the written file, and a
// new setting needs a row here to be both read and written.
const std::vector<Key>& keys() {
    static const std::vector<Key> table = {
        {"lang", "the language of the texts: ru or en; empty: as the locale says", "ru or en",
         [](std::string_view v, Settings& s) {
             // Assigned before the check: a refused value is left in s.
             s.lang = v;
             return v == "ru" || v == "en";
         },
         [](const Settings& s) { return s.lang; }},
        {"fullscreen", "start in full screen: true or false", "true or false",
         [](std::string_view v, Settings& s) { return read_bool(v, s.fullscreen); },
         [](const Settings& s) { return bool_text(s.fullscreen); }},
        {"scale", "the window's size: 1 to 16 times 640 x 480; 0: the largest that fits", "a whole number from 0 to 16",
         [](std::string_view v, Settings& s) {
             // Two digits at most keep std::stoi from throwing on a huge number; "007" is refused
             // for its length, while "07" reads as 7.
             if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string_view::npos) return false;
             s.scale = std::stoi(std::string(v));
             return s.scale <= 16;
         },
         [](const Settings& s) { return std::to_string(s.scale); }},
        {"integer_scaling", "the picture only at whole multiples of its size: true or false", "true or false",
         [](std::string_view v, Settings& s) { return read_bool(v, s.integer_scaling); },
         [](const Settings& s) { return bool_text(s.integer_scaling); }},
        {"capture_dir", "where F12 and Shift+F12 save: a folder, absolute or under ~/; empty: Pictures/KARVEN",
         "an absolute folder or one under ~/",
         [](std::string_view v, Settings& s) {
             // Stored as written: a leading "~" is not expanded here.
             s.capture_dir = v;
             return v.starts_with("/") || v == "~" || v.starts_with("~/");
         },
         [](const Settings& s) { return s.capture_dir; }},
        {"keep_games", "keep each finished game's recording for karven --history: true or false", "true or false",
         [](std::string_view v, Settings& s) { return read_bool(v, s.keep_games); },
         [](const Settings& s) { return bool_text(s.keep_games); }},
    };
    return table;
}

}  // namespace

bool parse_settings(const std::string& text, Settings& settings, std::string& error) {
    size_t start = 0;
    // The number counts blank and comment lines too, so it matches what an editor shows.
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        // The last line may lack its line break; start then passes the end of the text and the
        // loop stops.
        if (end == std::string::npos) end = text.size();
        const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        // Only the first "=" divides the line, so "capture_dir = /a=b" gives the value "/a=b".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            error = where + "not a setting (key = value): " + quoted(line);
            return false;
        }
        const std::string_view name = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        const Key* key = nullptr;
        for (const Key& k : keys()) {
            if (name == k.name) key = &k;
        }
        if (key == nullptr) {
            error = where + "no setting is called " + quoted(name);
            return false;
        }
        // The field keeps what it had, which is how the "lang =" that settings_text writes for an
        // empty string reads back.
        if (value.empty()) continue;
        // A key given twice is read twice, and the later value stands.
        if (!key->read(value, settings)) {
            error = where + key->name + " takes " + key->expected + ", not " + quoted(value);
            return false;
        }
    }
    return true;
}

std::string settings_text(const Settings& settings) {
    std::string text = "# KARVEN's settings; karven(6) tells them. Options of the command line win over them.\n";
    for (const Key& key : keys()) {
        const std::string value = key.write(settings);
        // An empty value leaves nothing after the "=", not even a blank. The explanation goes on
        // its own "#" line, which parse_settings skips.
        text += std::string("\n# ") + key.comment + "\n" + key.name + " =" + (value.empty() ? "" : " " + value) + "\n";
    }
    return text;
}

Settings load_settings(const std::string& path, std::string& warning) {
    Settings defaults;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // Copied at once, since later calls may change errno.
        int error = errno;
        // Windows refuses to open a folder as if it were a matter of permission.
        std::error_code unknown;
        // The overload with an error code does not throw; if the path cannot be examined it gives
        // false and the first error stands.
        if (error != ENOENT && std::filesystem::is_directory(path, unknown)) error = EISDIR;
        // A missing file is the ordinary first start and gives no warning.
        if (error != ENOENT) warning = path + ": " + std::strerror(error) + "; the settings are the defaults";
        return defaults;
    }
    // The one byte beyond the limit tells a file of exactly 65536 bytes, which is accepted, from a
    // longer one, without reading the rest.
    std::string text(kLongestFile + 1, '\0');
    const size_t size = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    // Taken before fclose, which may set errno itself; it is used only when the read failed.
    const int read_error = errno;
    std::fclose(file);
    std::string problem;
    if (failed) {
        problem = std::strerror(read_error);
    } else if (size > kLongestFile) {
        problem = "longer than a settings file can be";
    } else {
        text.resize(size);
        Settings settings;
        if (parse_settings(text, settings, problem)) return settings;
    }
    warning = path + ": " + problem + "; the settings are the defaults";
    return defaults;
}

bool save_settings(const std::string& path, const Settings& settings, std::string& reason) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent folder, so there is nothing to make.
    if (!folder.empty() && !make_folders(folder, reason)) return false;
    const std::string text = settings_text(settings);
    return write_whole_file(path, std::vector<uint8_t>(text.begin(), text.end()), reason);
}

}  // namespace karven
