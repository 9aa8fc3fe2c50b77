/*
 * Turns the text of a script into a list of timed events, and prints the help for scripts.
 * parse_script cuts the text into lines and words; Parser::command finds the command in kCommands,
 * checks its place and its number of arguments, and calls the row's reader, which adds events at
 * the parser's current time. That time only moves forward, through wait and click, so the events
 * come out already sorted. The first refused line ends the reading with an emptied script and a
 * message that names the line.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>

#include "platform/headless/screen_files.h"
#include "platform/kit/keys.h"
#include "platform/kit/quoting.h"
#include "platform/kit/script_lines.h"

namespace karven {
namespace {

// The time between press and release of a click. It also moves the script's time: after a click at
// 1000 ms the release and whatever follows come at 1200 ms or later.
constexpr uint64_t kClickMs = 200;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The words of one line: the first few kept, all of them counted, so that a line of a million
// words costs no more than a line of five.
struct Words {
    // The longest command has a name and three arguments. Words past the fifth are only counted,
    // so the count must be checked before a word is read by its index.
    static constexpr size_t kKept = 5;  // more than any command takes
    std::array<std::string_view, kKept> kept{};
    size_t count = 0;
    std::string_view operator[](size_t i) const { return kept[i]; }
    // Needs at least one word, or the unsigned count wraps round; parse_script skips lines that
    // have none.
    size_t arguments() const { return count - 1; }
};

Words split_words(std::string_view line) {
    Words words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        // Blanks at the end of a line lead here with nothing left to take.
        if (i == start) continue;
        if (words.count < Words::kKept) words.kept[words.count] = line.substr(start, i - start);
        ++words.count;
    }
    return words;
}

// A whole number with an optional minus sign; numbers too long for an int read as nullopt,
// which every caller reports as out of range.
std::optional<long> parse_integer(std::string_view word, bool& is_number) {
    // Tells the two kinds of nullopt apart: "12a" leaves it false, while a string of twenty nines
    // sets it to true and still gives no value.
    is_number = false;
    const bool negative = !word.empty() && word.front() == '-';
    const std::string_view digits = negative ? word.substr(1) : word;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    is_number = true;
    long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Tested after every digit, so a very long word is given up as soon as its value passes
        // the bound.
        if (value > 1'000'000'000L) return std::nullopt;
    }
    return negative ? -value : value;
}

// The key string of a key named in a script, or of a printable character other than the blank.
std::string named_key_string(std::string_view word) {
    // Tested before the key names, so a single printable character always stands for itself.
    if (word.size() == 1 && word[0] > ' ' && word[0] < 0x7f) return std::string(word);
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == word) return bios_key_string(named.key, {});
    }
    // An empty string means an unknown key, and read_key refuses it.
    return {};
}

std::string key_names(std::string_view separator, std::string_view last_separator) {
    std::string names;
    for (size_t i = 0; i < kNamedKeys.size(); ++i) {
        // The last separator goes before the last name only, as in "A, B or C".
        if (i > 0) names += i + 1 == kNamedKeys.size() ? last_separator : separator;
        names += kNamedKeys[i].name;
    }
    return names;
}

// What is carried from line to line while a script is read: the current time, the line number and
// the two order flags. The readers below work through its public members. It holds the script by
// reference, so the script must outlive it.
class Parser {
public:
    explicit Parser(Script& script) : script(script) {}

    // Reads one command; false with the message in error when the line is refused.
    bool command(int line, const Words& words);

    // Always returns false, so that a reader can refuse its line with a single return statement.
    bool fail(std::string message) {
        error = "line " + std::to_string(line_) + ": " + std::move(message);
        return false;
    }
    void add(ScriptEvent event) {
        // Time and line are set here for every event, whatever the reader left in them.
        event.time_ms = now_ms;
        event.line = line_;
        script.events.push_back(std::move(event));
    }
    bool coordinate(std::string_view word, const char* name, int max, int& value);
    bool button(std::string_view word, uint8_t& button);
    bool position(const Words& words, size_t first, ScriptEvent& move) {
        move.kind = ScriptEventKind::Move;
        int x = 0;
        int y = 0;
        // X and Y are stored only when both are good; the bounds fit a 640 x 350 screen and also
        // int16_t.
        if (!coordinate(words[first], "X", 639, x) || !coordinate(words[first + 1], "Y", 349, y)) return false;
        move.x = static_cast<int16_t>(x);
        move.y = static_cast<int16_t>(y);
        return true;
    }
    // The time moves on by ms; a script whose waits pass the limit is refused at that line.
    bool later(uint64_t ms) {
        now_ms = add_far(now_ms, ms);
        // A sum equal to the limit is still accepted.
        if (now_ms <= kMaxScriptSeconds * 1000) return true;
        return fail("the waits add up to more than the limit of " + std::to_string(kMaxScriptSeconds) +
                    " seconds (31 days)");
    }

    int line() const { return line_; }

    Script& script;
    std::string error;
    uint64_t now_ms = 0;

private:
    int line_ = 0;
    bool started_ = false;  // a command that is not kept to the top has been read
    bool ended_ = false;    // end has been read: no command may follow
};

bool Parser::coordinate(std::string_view word, const char* name, int max, int& value) {
    bool is_number = false;
    const std::optional<long> v = parse_integer(word, is_number);
    // Tested before the range, so that "abc" is called no number while "-5" and "700" are called
    // out of range for X.
    if (!is_number) return fail(std::string(name) + " must be a whole number, not " + quoted(word));
    if (!v || *v < 0 || *v > max) {
        return fail(std::string(name) + " must be 0 to " + std::to_string(max) + ", not " + quoted(word));
    }
    value = static_cast<int>(*v);
    return true;
}

bool Parser::button(std::string_view word, uint8_t& button) {
    if (word == "left") {
        button = 1;
    } else if (word == "right") {
        button = 2;
    } else {
        return fail("the button must be left or right, not " + quoted(word));
    }
    return true;
}

bool read_clock(Parser& p, const Words& words) {
    uint32_t hundredths = 0;
    switch (read_time_of_day(words[1], hundredths)) {
        case SecondsText::Ok: break;
        case SecondsText::TooManyDecimals: return p.fail("clock takes at most two decimals, not " + quoted(words[1]));
        case SecondsText::NotANumber: return p.fail("clock takes seconds since midnight, not " + quoted(words[1]));
        case SecondsText::Negative:
        case SecondsText::TooLarge: return p.fail("clock must be at least 0 and below 86400, not " + quoted(words[1]));
    }
    // A time below 86400 seconds has at most 8639999 hundredths, so the product, 86399990, stays
    // well inside 32 bits.
    p.script.clock_ms = hundredths * 10;
    return true;
}

bool read_nomouse(Parser& p, const Words&) {
    p.script.mouse_installed = false;
    return true;
}

bool read_lang(Parser& p, const Words& words) {
    const std::string_view code = words[1];
    // Only the form is checked, one to eight small letters; whether there are texts in that
    // language is not decided here.
    if (code.size() > 8 || code.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos)
        return p.fail("lang takes a language code such as en, not " + quoted(code));
    // A second lang line replaces the first one, together with its line number.
    p.script.language = code;
    p.script.language_line = p.line();
    return true;
}

bool read_end(Parser& p, const Words&) {
    ScriptEvent event;
    event.kind = ScriptEventKind::End;
    // Nothing may follow end, so this event is the last in the list and its time is also the
    // script's end_ms.
    p.add(std::move(event));
    return true;
}

bool read_wait(Parser& p, const Words& words) {
    uint64_t ms = 0;
    switch (read_seconds(words[1], 3, ms)) {
        case SecondsText::Ok: break;
        case SecondsText::TooManyDecimals: return p.fail("wait takes at most three decimals, not " + quoted(words[1]));
        case SecondsText::NotANumber:
        case SecondsText::TooLarge: return p.fail("wait takes a number of seconds, not " + quoted(words[1]));
        case SecondsText::Negative: return p.fail("a wait cannot be negative: " + quoted(words[1]));
    }
    // A wait that reads well can still be refused here, when it takes the sum of all waits past
    // the limit.
    return p.later(ms);
}

bool read_key(Parser& p, const Words& words) {
    ScriptEvent event;
    // No kind is set here or in read_bytes: both rely on the one a new ScriptEvent starts with.
    event.key = named_key_string(words[1]);
    if (event.key.empty()) {
        return p.fail("unknown key " + quoted(words[1]) + ": a printable character, " + key_names(", ", " or "));
    }
    p.add(std::move(event));
    return true;
}

bool read_bytes(Parser& p, const Words& words) {
    ScriptEvent event;
    std::string key;
    // The argument check has let through one or two values, so the key is never empty or longer
    // than a KeyString holds: "0 59" gives the bytes 0x00 and 0x3B.
    for (size_t i = 1; i < words.count; ++i) {
        int byte = 0;
        if (!p.coordinate(words[i], "a byte", 255, byte)) return false;
        key.push_back(static_cast<char>(byte));
    }
    event.key = key;
    p.add(std::move(event));
    return true;
}

bool read_scroll_lock(Parser& p, const Words& words) {
    ScriptEvent event;
    event.kind = ScriptEventKind::ScrollLock;
    if (words[1] == "on") {
        event.on = true;
    } else if (words[1] != "off") {
        // The word off needs no assignment, as a new event's on is taken to be false.
        return p.fail("scrolllock takes on or off, not " + quoted(words[1]));
    }
    p.add(std::move(event));
    return true;
}

bool read_move(Parser& p, const Words& words) {
    ScriptEvent event;
    if (!p.position(words, 1, event)) return false;
    p.add(std::move(event));
    return true;
}

bool read_button(Parser& p, const Words& words, ScriptEventKind kind) {
    ScriptEvent event;
    event.kind = kind;
    if (!p.button(words[1], event.button)) return false;
    p.add(std::move(event));
    return true;
}

bool read_down(Parser& p, const Words& words) { return read_button(p, words, ScriptEventKind::Down); }
bool read_up(Parser& p, const Words& words) { return read_button(p, words, ScriptEventKind::Up); }

bool read_click(Parser& p, const Words& words) {
    ScriptEvent down;
    down.kind = ScriptEventKind::Down;
    if (!p.button(words[1], down.button)) return false;
    // The count includes the command's name, so four words mean that X and Y were given.
    if (words.count == 4) {
        ScriptEvent move;
        if (!p.position(words, 2, move)) return false;
        // Added before the press at the same time. Events of equal time are applied in list order,
        // so the pointer has arrived when the button goes down.
        p.add(std::move(move));
    }
    p.add(down);
    // A refusal here leaves a press without its release, but parse_script empties the script on
    // any refusal.
    if (!p.later(kClickMs)) return false;
    ScriptEvent up = down;
    up.kind = ScriptEventKind::Up;
    p.add(std::move(up));
    return true;
}

bool read_screen(Parser& p, const Words& words) {
    const std::string_view path = words[1];
    if (const std::string problem = file_name_problem("the screen file", path); !problem.empty())
        return p.fail(problem);
    if (screen_file_kind(path) == ScreenFileKind::None) {
        return p.fail("the screen file must end in .pgm or .png: " + quoted(path));
    }
    ScriptEvent event;
    event.kind = ScriptEventKind::Screen;
    // The event keeps an index instead of the name, which helps it stay within the size asserted
    // below. It is read before the name is added, so the first screen file has index 0.
    event.path = static_cast<uint32_t>(p.script.paths.size());
    p.script.paths.emplace_back(path);
    p.add(std::move(event));
    return true;
}

// Every command of a script: the parser, its messages and --help all come from here, by the
// names that a recording writes (script_lines.h).
struct Command {
    std::string_view name;
    std::string_view arguments;  // as help and messages write them
    uint8_t counts;              // bit n set: the command takes n arguments
    bool at_top;                 // only before every command that is not
    std::string_view help;       // lines after the first begin with '\n'
    bool (*read)(Parser&, const Words&);
};

// n must be 0 to 7 to fit the eight bits. A command that takes one or three arguments has takes(1)
// | takes(3) = 2 + 8 = 10.
constexpr uint8_t takes(int n) { return static_cast<uint8_t>(1u << n); }

// The help lists the commands in this order. The array's size must match the rows: with too few,
// the remaining entries would be empty and the help would print blank commands.
constexpr std::array<Command, 13> kCommands = {{
    {script_command::kClock, "SECONDS", takes(1), true, "time of day at the start (at the top; 0 to 86399.99)",
     read_clock},
    {script_command::kNoMouse, "", takes(0), true, "no mouse driver (at the top)", read_nomouse},
    {script_command::kLang, "LANG", takes(1), true, "the language of the texts, as --lang (at the top)", read_lang},
    {script_command::kWait, "SECONDS", takes(1), false, "the events below come later (up to three decimals)",
     read_wait},
    {script_command::kKey, "K", takes(1), false,
     "a key: a printable character other than the blank, or a key\nname (below)", read_key},
    {script_command::kBytes, "N [N]", takes(1) | takes(2), false, "a key string of one or two byte values (0 to 255)",
     read_bytes},
    {script_command::kScrollLock, "on|off", takes(1), false, "the Scroll Lock state from now on", read_scroll_lock},
    {script_command::kMove, "X Y", takes(2), false, "the mouse to pixel (X, Y)", read_move},
    {script_command::kDown, "left|right", takes(1), false, "a mouse button pressed", read_down},
    {script_command::kUp, "left|right", takes(1), false, "a mouse button released", read_up},
    {script_command::kClick, "left|right [X Y]", takes(1) | takes(3), false,
     "move, press, and release 0.2 s later; the rest comes after", read_click},
    {script_command::kScreen, "FILE.pgm|FILE.png", takes(1), false,
     "the screen: attributes and palette, or the picture as seen", read_screen},
    {script_command::kEnd, "", takes(0), false,
     "the run ends here with status 0, as when a window is\nclosed (the last command)", read_end},
}};

std::string usage(const Command& command) {
    return std::string(command.name) + (command.arguments.empty() ? "" : " ") + std::string(command.arguments);
}

// "1 argument", "0 arguments", "1 or 3 arguments".
std::string argument_counts(uint8_t counts) {
    std::string text;
    int last = 0;
    for (int n = 0; n < 8; ++n) {
        if ((counts & takes(n)) == 0) continue;
        if (!text.empty()) text += " or ";
        text += std::to_string(n);
        last = n;
    }
    // Singular only when 1 is the sole count. The mask 10 gives "1 or 3", whose last number is 3,
    // so it reads "arguments".
    return text + (text == std::to_string(last) && last == 1 ? " argument" : " arguments");
}

bool Parser::command(int line, const Words& words) {
    line_ = line;
    const Command* found = nullptr;
    for (const Command& command : kCommands) {
        if (command.name == words[0]) found = &command;
    }
    if (found == nullptr) return fail("unknown command " + quoted(words[0]));
    // Comes after the search, so an unknown word after end is still reported as unknown. A second
    // end is refused here too.
    if (ended_) return fail(std::string(found->name) + " after end: end must be the last command");
    if (found->name == script_command::kEnd) ended_ = true;
    // Commands of the top may come in any order among themselves; the first one of the other kind
    // closes the top for good.
    if (found->at_top && started_) {
        return fail(std::string(found->name) + " must come before every other command but clock, nomouse and lang");
    }
    if (!found->at_top) started_ = true;
    // The bound of 8 comes first because takes cannot shift further than its eight bits, while a
    // line may have any number of words.
    if (words.arguments() >= 8 || (found->counts & takes(static_cast<int>(words.arguments()))) == 0) {
        return fail(std::string(found->name) + " takes " + argument_counts(found->counts) + " (" + usage(*found) +
                    "), not " + std::to_string(words.arguments()));
    }
    // From here on a reader may use the words up to its own argument count without testing that
    // they exist.
    return found->read(*this, words);
}

// The list of words after a head, wrapped to 78 columns with each line after the first indented.
std::string wrapped(std::string head, std::string_view list, size_t indent) {
    std::string text = std::move(head);
    size_t column = text.size();
    size_t i = 0;
    while (i < list.size()) {
        size_t end = list.find(' ', i);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view word = list.substr(i, end - i);
        // The 1 is the blank before the word. A word too long for a line of its own is not broken
        // and runs past column 78.
        if (column + 1 + word.size() > 78) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > 0 && text.back() != ' ') {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
        i = end + 1;
    }
    return text + "\n";
}

}  // namespace

// A million clicks are three million events: each must stay small.
static_assert(sizeof(ScriptEvent) <= 32, "a script's events take more memory than the limits allow for");

// Bytes past the second are dropped without a message, so a caller that must refuse longer keys
// has to check before.
KeyString::KeyString(std::string_view bytes) : size_(static_cast<uint8_t>(std::min<size_t>(bytes.size(), 2))) {
    std::copy_n(bytes.begin(), size_, bytes_.begin());
}

std::ostream& operator<<(std::ostream& out, const KeyString& key) { return out << quoted(key.str()); }

bool parse_script(std::string_view text, Script& script, std::string& error) {
    // The caller's old script is gone even when the text is then refused.
    script = Script{};
    // read_script_text has the same limit, but a text made in memory comes here without passing
    // through it.
    if (text.size() > kMaxScriptBytes) {
        error = "the script is longer than the limit of " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
        return false;
    }
    Parser parser(script);
    size_t commands = 0;
    int line = 0;
    size_t start = 0;
    // A newline at the very end starts no further line, and a last line without one is still read.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        ++line;
        // Lets scripts with CR LF line ends read the same; without it the CR would stick to the
        // last word.
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
        const Words words = split_words(content);
        // The count is tested first, because front() needs a word that is not empty.
        if (words.count == 0 || words[0].front() == '#') continue;
        // Comments and blank lines do not count towards this limit, but they do count in the line
        // numbers of messages.
        if (++commands > kMaxScriptCommands) {
            error = "line " + std::to_string(line) + ": more than the limit of " + std::to_string(kMaxScriptCommands) +
                    " commands";
            script = Script{};
            return false;
        }
        if (!parser.command(line, words)) {
            error = parser.error;
            script = Script{};
            return false;
        }
    }
    // Includes the release time of each click, not just the waits.
    script.end_ms = parser.now_ms;
    return true;
}

bool read_script_text(const std::string& path, std::string& text, std::string& error) {
    const bool from_stdin = path == "-";
    const std::string name = from_stdin ? std::string("standard input") : quoted_path(path);
    if (!from_stdin && has_control_byte(path)) {
        error = "the script " + name + " has a control character in its name";
        return false;
    }
    std::FILE* file = from_stdin ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot open the script " + name + ": " + std::strerror(errno);
        return false;
    }
    text.clear();
    std::array<char, 65536> chunk;
    bool ok = true;
    for (;;) {
        const size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        // Tested before the append, so an endless input stops with at most one chunk read past the
        // limit.
        if (text.size() + got > kMaxScriptBytes) {
            error = "the script " + name + " is longer than the limit of " +
                    std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
            ok = false;
            break;
        }
        text.append(chunk.data(), got);
        // fread returns less than asked only at the end or on an error, and ferror tells which.
        // After an error the text keeps what was read so far, so the caller must go by the result.
        if (got < chunk.size()) {
            if (std::ferror(file)) {
                error = "cannot read the script " + name + ": " + std::strerror(errno);
                ok = false;
            }
            break;
        }
    }
    // Standard input was not opened here and is left open.
    if (!from_stdin) std::fclose(file);
    return ok;
}

std::string script_help() {
    constexpr size_t kColumn = 27;
    std::string text =
        "A script has one command a line (blank lines and lines starting with # are skipped);\n"
        "each event comes at the sum of the waits above it:\n";
    for (const Command& command : kCommands) {
        std::string head = "  " + usage(command);
        // Pads to the help column, with at least one blank: a head of 26 characters gets one, and
        // a longer one pushes its help further right.
        head.resize(std::max(head.size() + 1, kColumn), ' ');
        std::string_view help = command.help;
        for (;;) {
            // Help of several lines is cut at its newlines. The first part goes beside the usage
            // and the others below it, behind a head made of blanks only.
            const size_t end = help.find('\n');
            text += head + std::string(help.substr(0, end)) + "\n";
            if (end == std::string_view::npos) break;
            help.remove_prefix(end + 1);
            head = std::string(kColumn, ' ');
        }
    }
    // The indent of 11 is the width of "Key names:" and one blank, so the wrapped lines start
    // below the first name.
    text += wrapped("Key names:", key_names(" ", " "), 11);
    text += "A script holds at most " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB and " +
            std::to_string(kMaxScriptCommands) + " commands, and its waits add up to at most\n" +
            std::to_string(kMaxScriptSeconds) + " seconds (31 days).\n";
    return text;
}

}  // namespace karven
