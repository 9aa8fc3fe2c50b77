#include "platform/sdl/recorder.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace karven::sdl {

namespace {

struct NamedKey {
    const char* name;
    int first;
    int second;  // -1 for a one-byte key
};

constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"Enter", 13, -1}, {"Esc", 27, -1}, {"Space", 32, -1}, {"Backspace", 8, -1}, {"Tab", 9, -1},
    {"Up", 0, 72}, {"Down", 0, 80}, {"Left", 0, 75}, {"Right", 0, 77}, {"Home", 0, 71},
    {"End", 0, 79}, {"PgUp", 0, 73}, {"PgDn", 0, 81}, {"Ins", 0, 82}, {"Del", 0, 83},
    {"F1", 0, 59}, {"F2", 0, 60}, {"F3", 0, 61}, {"F4", 0, 62}, {"F5", 0, 63},
    {"F6", 0, 64}, {"F7", 0, 65}, {"F8", 0, 66}, {"F9", 0, 67}, {"F10", 0, 68},
}};

std::string two_decimals(uint64_t hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%02llu", static_cast<unsigned long long>(hundredths / 100),
                  static_cast<unsigned long long>(hundredths % 100));
    return text;
}

}  // namespace

std::string script_key_command(const std::string& key_string) {
    if (key_string.empty() || key_string.size() > 2) return {};
    const int first = static_cast<unsigned char>(key_string[0]);
    const int second = key_string.size() == 2 ? static_cast<unsigned char>(key_string[1]) : -1;
    for (const NamedKey& k : kNamedKeys) {
        if (k.first == first && k.second == second) return std::string("key ") + k.name;
    }
    if (second < 0 && first > 32 && first < 127) return std::string("key ") + static_cast<char>(first);
    std::string command = "bytes " + std::to_string(first);
    if (second >= 0) command += " " + std::to_string(second);
    return command;
}

Recorder::~Recorder() {
    if (file_ != nullptr) std::fclose(file_);
}

bool Recorder::open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    line("# KARVEN input, recorded in a window; karven --headless with this file replays it");
    return true;
}

void Recorder::start(uint32_t hundredths) {
    if (file_ == nullptr) return;
    line("clock " + two_decimals(hundredths));
}

void Recorder::key(uint64_t time_ms, const std::string& key_string) {
    const std::string command = script_key_command(key_string);
    if (!command.empty()) event(time_ms, command);
}

void Recorder::scroll_lock(uint64_t time_ms, bool on) { event(time_ms, on ? "scrolllock on" : "scrolllock off"); }

void Recorder::move(uint64_t time_ms, int x, int y) {
    event(time_ms, "move " + std::to_string(x) + " " + std::to_string(y));
}

void Recorder::button(uint64_t time_ms, bool down, bool right) {
    event(time_ms, std::string(down ? "down " : "up ") + (right ? "right" : "left"));
}

void Recorder::screenshot(uint64_t time_ms, const std::string& name) { event(time_ms, "# screenshot " + name); }

void Recorder::finish(const std::string& reason) {
    if (file_ == nullptr) return;
    line("# " + reason);
    std::fclose(file_);
    file_ = nullptr;
}

void Recorder::event(uint64_t time_ms, const std::string& command) {
    if (file_ == nullptr) return;
    if (time_ms > last_ms_) {
        const uint64_t wait_ms = time_ms - last_ms_;
        char text[48];
        std::snprintf(text, sizeof text, "wait %llu.%03llu", static_cast<unsigned long long>(wait_ms / 1000),
                      static_cast<unsigned long long>(wait_ms % 1000));
        line(text);
        last_ms_ = time_ms;
    }
    line(command);
}

void Recorder::line(const std::string& text) {
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace karven::sdl
