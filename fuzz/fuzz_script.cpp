// Headless scripts through their parser. A refused script is a correct answer when the message
// names a line of the script; an accepted one must hold only events a run can apply.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/headless/script.h"
#include "platform/kit/clock.h"

namespace {

using karven::fuzz::require;

// The count is the newlines plus one, so an empty text has one line and a text of two lines that
// ends in a newline has three: the empty line after it may be named too.
size_t line_count(std::string_view text) {
    size_t lines = 1;
    for (const char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    karven::Script script;
    std::string error;
    if (!karven::parse_script(text, script, error)) {
        require(error.rfind("line ", 0) == 0, "a refusal does not begin with its line");
        const long line = std::stol(error.substr(5));
        require(line >= 1 && static_cast<size_t>(line) <= line_count(text), "a refusal names a line the script lacks");
        require(error.size() < 400, "a refusal message is longer than a line of the script can explain");
        // The script is filled in through a reference, so events read before the bad line would
        // otherwise stay with the caller.
        require(script.events.empty(), "a refused script keeps events");
        return 0;
    }
    require(script.language.empty() || script.language_line >= 1, "a language from no line");
    require(script.clock_ms < karven::kMsPerDay && script.clock_ms % 10 == 0,
            "the start clock is not whole hundredths of a day");
    // A run's time grows with its virtual time, and its memory with its events.
    require(script.end_ms <= karven::kMaxScriptSeconds * 1000, "an accepted script runs longer than the limit");
    require(script.events.size() <= 3 * karven::kMaxScriptCommands, "more events than the commands give");
    uint64_t previous_ms = 0;
    for (const karven::ScriptEvent& event : script.events) {
        // Equal times pass, so several events may share a millisecond, and the last may fall
        // exactly on end_ms.
        require(event.time_ms >= previous_ms && event.time_ms <= script.end_ms, "events out of time order");
        previous_ms = event.time_ms;
        require(event.line >= 1 && static_cast<size_t>(event.line) <= line_count(text), "an event from no line");
        switch (event.kind) {
            case karven::ScriptEventKind::Key:
                require(event.key.size() == 1 || event.key.size() == 2, "a key string of neither one nor two bytes");
                break;
            case karven::ScriptEventKind::Move:
                require(event.x >= 0 && event.x < 640 && event.y >= 0 && event.y < 350, "a move off the screen");
                break;
            case karven::ScriptEventKind::Down:
            case karven::ScriptEventKind::Up:
                require(event.button == 1 || event.button == 2, "a button that is neither left nor right");
                break;
            case karven::ScriptEventKind::Screen:
                // path is an index into script.paths; its range is tested first, so that the size
                // is read only from an entry that exists. An ending such as .png takes four
                // characters, so a longer path has something before it.
                require(event.path < script.paths.size() && script.paths[event.path].size() > 4,
                        "a screen file without a name");
                break;
            case karven::ScriptEventKind::ScrollLock: break;
            // The loop holds references into the vector, so equal addresses mean the last event;
            // looping over copies would break this test. A script with no End event passes.
            case karven::ScriptEventKind::End: require(&event == &script.events.back(), "an event after end"); break;
        }
    }

    // The second reading starts from a fresh Script, to show up anything the parser keeps between
    // calls.
    karven::Script again;
    std::string again_error;
    require(karven::parse_script(text, again, again_error), "the same script refused the second time");
    require(again.events.size() == script.events.size() && again.end_ms == script.end_ms, "two readings differ");
    return 0;
}
