/*
 * Builds script lines from input events, each function giving one command without a line break.
 * The command words come from script_command, which the reader shares, so a renamed command
 * changes on both sides at once.
 */
#include "platform/kit/script_lines.h"

#include <cstdio>

#include "platform/kit/keys.h"

namespace karven {

std::string clock_line(uint32_t hundredths) {
    char text[32];
    // The remainder is padded to two digits: 4320005 gives "clock 43200.05", where an unpadded 5
    // would read as half a second.
    std::snprintf(text, sizeof text, " %u.%02u", static_cast<unsigned>(hundredths / 100),
                  static_cast<unsigned>(hundredths % 100));
    return std::string(script_command::kClock) + text;
}

std::string wait_line(uint64_t ms) {
    char text[48];
    std::snprintf(text, sizeof text, " %llu.%03llu", static_cast<unsigned long long>(ms / 1000),
                  static_cast<unsigned long long>(ms % 1000));
    return std::string(script_command::kWait) + text;
}

std::string key_line(const std::string& key_string) {
    if (key_string.empty() || key_string.size() > 2) return {};
    const auto first = static_cast<uint8_t>(key_string[0]);
    // Names are tried first, so a key that has one is written by it even when its byte is
    // printable.
    for (const NamedKey& named : kNamedKeys) {
        if (bios_key_string(named.key, {}) == key_string)
            return std::string(script_command::kKey) + " " + std::string(named.name);
    }
    // Space is left out because the line would end in a bare blank.
    if (key_string.size() == 1 && first > ' ' && first < 0x7f)
        return std::string(script_command::kKey) + " " + key_string;
    // What remains goes out as unsigned decimal numbers: the bytes 0 and 72 give "bytes 0 72".
    std::string command = std::string(script_command::kBytes) + " " + std::to_string(first);
    if (key_string.size() == 2) command += " " + std::to_string(static_cast<uint8_t>(key_string[1]));
    return command;
}

std::string scroll_lock_line(bool on) { return std::string(script_command::kScrollLock) + (on ? " on" : " off"); }

std::string move_line(int x, int y) {
    return std::string(script_command::kMove) + " " + std::to_string(x) + " " + std::to_string(y);
}

std::string button_line(bool down, bool right) {
    return std::string(down ? script_command::kDown : script_command::kUp) + (right ? " right" : " left");
}

std::string language_line(const std::string& code) { return std::string(script_command::kLang) + " " + code; }

std::string end_line() { return std::string(script_command::kEnd); }

}  // namespace karven
