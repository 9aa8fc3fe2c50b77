#include "platform/headless/script.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/headless/screen_files.h"
#include "platform/kit/clock.h"

namespace karven {
namespace {

// The key strings a PC keyboard gives for the keys that are written by name: one byte, or 0 and
// the scan code.
struct NamedKey {
    std::string_view name;
    uint8_t first;
    int scan_code;  // -1 for a one-byte key
};

constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"Enter", 13, -1}, {"Esc", 27, -1},  {"Space", 32, -1}, {"Backspace", 8, -1}, {"Tab", 9, -1},
    {"Up", 0, 72},     {"Down", 0, 80},  {"Left", 0, 75},   {"Right", 0, 77},     {"Home", 0, 71},
    {"End", 0, 79},    {"PgUp", 0, 73},  {"PgDn", 0, 81},   {"Ins", 0, 82},       {"Del", 0, 83},
    {"F1", 0, 59},     {"F2", 0, 60},    {"F3", 0, 61},     {"F4", 0, 62},        {"F5", 0, 63},
    {"F6", 0, 64},     {"F7", 0, 65},    {"F8", 0, 66},     {"F9", 0, 67},        {"F10", 0, 68},
}};

constexpr uint64_t kClickMs = 200;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Words quoted in messages are cut short, so a hostile line cannot make a huge message.
std::string quoted(std::string_view word) {
    constexpr size_t kShown = 40;
    if (word.size() <= kShown) return "'" + std::string(word) + "'";
    return "'" + std::string(word.substr(0, kShown)) + "...'";
}

// A decimal number of seconds read exactly as whole milliseconds: digits, then optionally a
// point and one to max_decimals digits.
enum class Seconds { Ok, NotANumber, Negative, TooManyDecimals, TooLarge };

Seconds parse_seconds(std::string_view word, int max_decimals, uint64_t limit_ms, uint64_t& ms) {
    if (!word.empty() && word.front() == '-') {
        uint64_t ignored = 0;
        const Seconds rest = parse_seconds(word.substr(1), max_decimals, limit_ms, ignored);
        return rest == Seconds::Ok || rest == Seconds::TooLarge ? Seconds::Negative : rest;
    }
    const size_t point = word.find('.');
    const std::string_view whole = word.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : word.substr(point + 1);
    if (whole.empty() || (point != std::string_view::npos && fraction.empty())) return Seconds::NotANumber;
    for (char c : whole) {
        if (!is_digit(c)) return Seconds::NotANumber;
    }
    for (char c : fraction) {
        if (!is_digit(c)) return Seconds::NotANumber;
    }
    if (fraction.size() > static_cast<size_t>(max_decimals)) return Seconds::TooManyDecimals;
    uint64_t value = 0;
    for (char c : whole) {
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value * 1000 > limit_ms) return Seconds::TooLarge;
    }
    value *= 1000;
    uint64_t unit = 100;
    for (char c : fraction) {
        value += static_cast<uint64_t>(c - '0') * unit;
        unit /= 10;
    }
    if (value > limit_ms) return Seconds::TooLarge;
    ms = value;
    return Seconds::Ok;
}

// A whole number with an optional minus sign; numbers too long for an int read as nullopt,
// which every caller reports as out of range.
std::optional<long> parse_integer(std::string_view word, bool& is_number) {
    is_number = false;
    const bool negative = !word.empty() && word.front() == '-';
    const std::string_view digits = negative ? word.substr(1) : word;
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (!is_digit(c)) return std::nullopt;
    }
    is_number = true;
    long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > 1'000'000'000L) return std::nullopt;
    }
    return negative ? -value : value;
}

class Parser {
public:
    explicit Parser(Script& script) : script_(script) {}

    // Reads one command; false with the message in error_ when the line is refused.
    bool command(int line, const std::vector<std::string_view>& words);
    const std::string& error() const { return error_; }
    uint64_t now_ms() const { return now_ms_; }

private:
    bool fail(std::string message) {
        error_ = "line " + std::to_string(line_) + ": " + std::move(message);
        return false;
    }
    bool expect_arguments(const std::vector<std::string_view>& words, size_t count, const char* usage);
    bool read_coordinate(std::string_view word, const char* name, int max, int& value);
    bool read_button(std::string_view word, int& button);
    void add(ScriptEvent event) {
        event.time_ms = now_ms_;
        event.line = line_;
        script_.events.push_back(std::move(event));
    }

    Script& script_;
    std::string error_;
    int line_ = 0;
    uint64_t now_ms_ = 0;
    bool started_ = false;  // a command other than clock and nomouse has been read
};

bool Parser::expect_arguments(const std::vector<std::string_view>& words, size_t count, const char* usage) {
    if (words.size() - 1 == count) return true;
    return fail(std::string(words[0]) + " takes " + std::to_string(count) +
                (count == 1 ? " argument" : " arguments") + " (" + usage + "), not " +
                std::to_string(words.size() - 1));
}

bool Parser::read_coordinate(std::string_view word, const char* name, int max, int& value) {
    bool is_number = false;
    const std::optional<long> v = parse_integer(word, is_number);
    if (!is_number) return fail(std::string(name) + " must be a whole number, not " + quoted(word));
    if (!v || *v < 0 || *v > max) {
        return fail(std::string(name) + " must be 0 to " + std::to_string(max) + ", not " + quoted(word));
    }
    value = static_cast<int>(*v);
    return true;
}

bool Parser::read_button(std::string_view word, int& button) {
    if (word == "left") {
        button = 1;
    } else if (word == "right") {
        button = 2;
    } else {
        return fail("the button must be left or right, not " + quoted(word));
    }
    return true;
}

bool Parser::command(int line, const std::vector<std::string_view>& words) {
    line_ = line;
    const std::string_view name = words[0];
    if (name == "clock" || name == "nomouse") {
        if (started_) return fail(std::string(name) + " must come before every other command but clock and nomouse");
        if (name == "nomouse") {
            if (!expect_arguments(words, 0, "nomouse")) return false;
            script_.mouse_installed = false;
            return true;
        }
        if (!expect_arguments(words, 1, "clock SECONDS")) return false;
        uint64_t ms = 0;
        switch (parse_seconds(words[1], 2, kMsPerDay - 1, ms)) {
            case Seconds::Ok: break;
            case Seconds::TooManyDecimals: return fail("clock takes at most two decimals, not " + quoted(words[1]));
            case Seconds::NotANumber: return fail("clock takes seconds since midnight, not " + quoted(words[1]));
            case Seconds::Negative:
            case Seconds::TooLarge: return fail("clock must be at least 0 and below 86400, not " + quoted(words[1]));
        }
        script_.clock_ms = static_cast<uint32_t>(ms);
        return true;
    }

    started_ = true;
    if (name == "wait") {
        if (!expect_arguments(words, 1, "wait SECONDS")) return false;
        uint64_t ms = 0;
        switch (parse_seconds(words[1], 3, kMaxWaitMs, ms)) {
            case Seconds::Ok: break;
            case Seconds::TooManyDecimals: return fail("wait takes at most three decimals, not " + quoted(words[1]));
            case Seconds::NotANumber: return fail("wait takes a number of seconds, not " + quoted(words[1]));
            case Seconds::Negative: return fail("a wait cannot be negative: " + quoted(words[1]));
            case Seconds::TooLarge: return fail("a wait is at most 86400 seconds, not " + quoted(words[1]));
        }
        now_ms_ += ms;
        return true;
    }
    if (name == "key") {
        if (!expect_arguments(words, 1, "key K")) return false;
        const std::string_view k = words[1];
        ScriptEvent event;
        event.kind = ScriptEventKind::Key;
        if (k.size() == 1 && k[0] > ' ' && k[0] < 0x7f) {
            event.key = std::string(k);
        } else {
            for (const NamedKey& named : kNamedKeys) {
                if (named.name != k) continue;
                event.key.push_back(static_cast<char>(named.first));
                if (named.scan_code >= 0) event.key.push_back(static_cast<char>(named.scan_code));
            }
            if (event.key.empty()) {
                return fail("unknown key " + quoted(k) +
                            ": a printable character, Enter, Esc, Space, Backspace, Tab, Up, Down, "
                            "Left, Right, Home, End, PgUp, PgDn, Ins, Del or F1 to F10");
            }
        }
        add(std::move(event));
        return true;
    }
    if (name == "bytes") {
        if (words.size() != 2 && words.size() != 3) {
            return fail("bytes takes 1 or 2 arguments (bytes N [N]), not " + std::to_string(words.size() - 1));
        }
        ScriptEvent event;
        event.kind = ScriptEventKind::Key;
        for (size_t i = 1; i < words.size(); ++i) {
            int byte = 0;
            if (!read_coordinate(words[i], "a byte", 255, byte)) return false;
            event.key.push_back(static_cast<char>(byte));
        }
        add(std::move(event));
        return true;
    }
    if (name == "scrolllock") {
        if (!expect_arguments(words, 1, "scrolllock on|off")) return false;
        ScriptEvent event;
        event.kind = ScriptEventKind::ScrollLock;
        if (words[1] == "on") {
            event.on = true;
        } else if (words[1] != "off") {
            return fail("scrolllock takes on or off, not " + quoted(words[1]));
        }
        add(std::move(event));
        return true;
    }
    if (name == "move") {
        if (!expect_arguments(words, 2, "move X Y")) return false;
        ScriptEvent event;
        event.kind = ScriptEventKind::Move;
        if (!read_coordinate(words[1], "X", 639, event.x) || !read_coordinate(words[2], "Y", 349, event.y)) {
            return false;
        }
        add(std::move(event));
        return true;
    }
    if (name == "down" || name == "up") {
        if (!expect_arguments(words, 1, name == "down" ? "down left|right" : "up left|right")) return false;
        ScriptEvent event;
        event.kind = name == "down" ? ScriptEventKind::Down : ScriptEventKind::Up;
        if (!read_button(words[1], event.button)) return false;
        add(std::move(event));
        return true;
    }
    if (name == "click") {
        if (words.size() != 2 && words.size() != 4) {
            return fail("click takes 1 or 3 arguments (click left|right [X Y]), not " +
                        std::to_string(words.size() - 1));
        }
        int button = 0;
        if (!read_button(words[1], button)) return false;
        if (words.size() == 4) {
            ScriptEvent move;
            move.kind = ScriptEventKind::Move;
            if (!read_coordinate(words[2], "X", 639, move.x) || !read_coordinate(words[3], "Y", 349, move.y)) {
                return false;
            }
            add(std::move(move));
        }
        ScriptEvent down;
        down.kind = ScriptEventKind::Down;
        down.button = button;
        add(down);
        now_ms_ += kClickMs;
        ScriptEvent up = down;
        up.kind = ScriptEventKind::Up;
        add(std::move(up));
        return true;
    }
    if (name == "screen") {
        if (!expect_arguments(words, 1, "screen FILE")) return false;
        const std::string_view path = words[1];
        if (screen_file_kind(path) == ScreenFileKind::None) {
            return fail("the screen file must end in .pgm or .png: " + quoted(path));
        }
        ScriptEvent event;
        event.kind = ScriptEventKind::Screen;
        event.path = std::string(path);
        add(std::move(event));
        return true;
    }
    return fail("unknown command " + quoted(name));
}

}  // namespace

bool parse_script(std::string_view text, Script& script, std::string& error) {
    script = Script{};
    if (text.size() > kMaxScriptBytes) {
        error = "the script is longer than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
        return false;
    }
    Parser parser(script);
    size_t commands = 0;
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        ++line;
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
        const std::vector<std::string_view> words = split_words(content);
        if (words.empty() || words[0].front() == '#') continue;
        if (++commands > kMaxScriptCommands) {
            error = "line " + std::to_string(line) + ": more than " + std::to_string(kMaxScriptCommands) +
                    " commands";
            script = Script{};
            return false;
        }
        if (!parser.command(line, words)) {
            error = parser.error();
            script = Script{};
            return false;
        }
    }
    script.end_ms = parser.now_ms();
    return true;
}

bool read_script_text(const std::string& path, std::string& text, std::string& error) {
    const bool from_stdin = path == "-";
    std::FILE* file = from_stdin ? stdin : std::fopen(path.c_str(), "rb");
    const std::string name = from_stdin ? std::string("standard input") : "'" + path + "'";
    if (file == nullptr) {
        error = "cannot open the script " + name + ": " + std::strerror(errno);
        return false;
    }
    text.clear();
    std::array<char, 65536> chunk;
    bool ok = true;
    for (;;) {
        const size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (text.size() + got > kMaxScriptBytes) {
            error = "the script " + name + " is longer than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                    " MiB";
            ok = false;
            break;
        }
        text.append(chunk.data(), got);
        if (got < chunk.size()) {
            if (std::ferror(file)) {
                error = "cannot read the script " + name + ": " + std::strerror(errno);
                ok = false;
            }
            break;
        }
    }
    if (!from_stdin) std::fclose(file);
    return ok;
}

std::string key_command(const std::string& key_string) {
    if (key_string.empty() || key_string.size() > 2) return {};
    const auto first = static_cast<uint8_t>(key_string[0]);
    const int scan_code = key_string.size() == 2 ? static_cast<uint8_t>(key_string[1]) : -1;
    for (const NamedKey& named : kNamedKeys) {
        if (named.first == first && named.scan_code == scan_code) return "key " + std::string(named.name);
    }
    if (scan_code < 0 && first > ' ' && first < 0x7f) return std::string("key ") + static_cast<char>(first);
    std::string command = "bytes " + std::to_string(first);
    if (scan_code >= 0) command += " " + std::to_string(scan_code);
    return command;
}

}  // namespace karven
