// The lines of a headless script that give input events back, as a recording writes them: each
// reads back as the same event in a headless run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace karven {

// The names of a script's commands: the headless reader knows them by these, and the lines
// below are written with them.
namespace script_command {
inline constexpr std::string_view kClock = "clock";
inline constexpr std::string_view kNoMouse = "nomouse";
inline constexpr std::string_view kLang = "lang";
inline constexpr std::string_view kWait = "wait";
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kBytes = "bytes";
inline constexpr std::string_view kScrollLock = "scrolllock";
inline constexpr std::string_view kMove = "move";
inline constexpr std::string_view kDown = "down";
inline constexpr std::string_view kUp = "up";
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kScreen = "screen";
inline constexpr std::string_view kEnd = "end";
}  // namespace script_command

std::string clock_line(uint32_t hundredths);  // the time of day at the start
std::string wait_line(uint64_t ms);
// `key NAME`, `key C` or `bytes N [N]`; "" for a string that is not a key (empty, or longer
// than two bytes).
std::string key_line(const std::string& key_string);
std::string scroll_lock_line(bool on);
std::string move_line(int x, int y);
std::string button_line(bool down, bool right);
std::string language_line(const std::string& code);  // `lang CODE`
std::string end_line();

}  // namespace karven
