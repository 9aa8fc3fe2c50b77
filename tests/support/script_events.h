// Scripts made in code for the headless host: a script's text parsed, or the events of a script
// line by line, each at a time in ms from the start of the run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "platform/headless/script.h"

namespace karven::test {

inline constexpr uint32_t kNoonMs = 12 * 3'600'000;

// The script of a text that must parse; a text that does not fails the test and gives what was read.
inline Script parsed(const std::string& text) {
    Script script;
    std::string error;
    if (!parse_script(text, script, error)) ADD_FAILURE() << "script refused: " << error;
    return script;
}

inline Script script_at(uint32_t clock_ms = kNoonMs, bool mouse_installed = true) {
    Script script;
    script.clock_ms = clock_ms;
    script.mouse_installed = mouse_installed;
    return script;
}

inline ScriptEvent event_at(uint64_t at_ms, ScriptEventKind kind) {
    ScriptEvent event;
    event.time_ms = at_ms;
    event.kind = kind;
    return event;
}

inline ScriptEvent key_at(uint64_t at_ms, std::string key) {
    ScriptEvent event = event_at(at_ms, ScriptEventKind::Key);
    event.key = std::move(key);
    return event;
}

inline ScriptEvent scroll_lock_at(uint64_t at_ms, bool on) {
    ScriptEvent event = event_at(at_ms, ScriptEventKind::ScrollLock);
    event.on = on;
    return event;
}

inline ScriptEvent move_at(uint64_t at_ms, int x, int y) {
    ScriptEvent event = event_at(at_ms, ScriptEventKind::Move);
    event.x = x;
    event.y = y;
    return event;
}

// button: 1 left, 2 right.
inline ScriptEvent down_at(uint64_t at_ms, int button) {
    ScriptEvent event = event_at(at_ms, ScriptEventKind::Down);
    event.button = button;
    return event;
}

inline ScriptEvent up_at(uint64_t at_ms, int button) {
    ScriptEvent event = event_at(at_ms, ScriptEventKind::Up);
    event.button = button;
    return event;
}

}  // namespace karven::test
