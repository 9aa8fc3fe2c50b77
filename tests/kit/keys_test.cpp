/*
 * Checks the two lookups of the keyboard kit: from a physical key and its modifiers to the string
 * a PC keyboard gives, and from a KeyboardEvent.code name to the physical key. Both are driven by
 * tables, one of chosen key and modifier pairs, the other a list of the whole keyboard. The second
 * test also gathers the listed keys in a set, to prove that the list itself has no gaps or repeats
 * before names outside it are tried. The tests share no state.
 */
#include "platform/kit/keys.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace karven {
namespace {

// Turns the letters of a table row into flags: "SL" sets shift and caps_lock and leaves the rest
// false, and the empty string means no modifier. The order of the letters does not matter, but
// their case does.
KeyModifiers mods(const std::string& which) {
    KeyModifiers m;
    m.shift = which.find('S') != std::string::npos;
    m.ctrl = which.find('C') != std::string::npos;
    m.alt = which.find('A') != std::string::npos;
    m.caps_lock = which.find('L') != std::string::npos;
    m.num_lock = which.find('N') != std::string::npos;
    return m;
}

// An extended key's string: a zero byte, then the scan code. It is built from a list of characters
// because a C string would end at the zero. Codes over 127, such as 128 for Alt and 9, still take
// one byte through the cast.
std::string two(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

struct Case {
    PhysicalKey key;
    const char* modifiers;  // S shift, C ctrl, A alt, L Caps Lock, N Num Lock
    // Empty when the key gives nothing. It is a std::string, so the comparison takes in the zero
    // byte and what follows it.
    std::string expected;
};

// Shift and Caps Lock cancel out on letters, so both together give "a", while Caps Lock leaves
// digits and punctuation alone. Ctrl turns a letter into its place in the alphabet, 1 for A and 26
// (0x1a) for Z, and Alt gives a zero and a code instead of the character.
TEST(BiosKeyString, GivesWhatAPcKeyboardGives) {
    // On the numeric pad Shift reverses Num Lock: 8 gives the digit with either one alone, and the
    // arrow's code 72 with both or neither. Its 5 has no cursor meaning and gives nothing without
    // Num Lock. F1 to F10 run from 59 to 68 and Shift with F1 starts again at 84, whereas F11, F12
    // and the modifier keys themselves give nothing.
    const Case cases[] = {
        {PhysicalKey::KeyA, "", "a"},
        {PhysicalKey::KeyA, "S", "A"},
        {PhysicalKey::KeyA, "L", "A"},
        {PhysicalKey::KeyA, "SL", "a"},
        {PhysicalKey::KeyZ, "C", "\x1a"},
        {PhysicalKey::KeyA, "C", "\x01"},
        {PhysicalKey::KeyN, "A", two(49)},
        {PhysicalKey::Digit1, "", "1"},
        {PhysicalKey::Digit1, "L", "1"},
        {PhysicalKey::Digit2, "S", "@"},
        {PhysicalKey::Digit0, "S", ")"},
        {PhysicalKey::Digit9, "A", two(128)},
        {PhysicalKey::Minus, "S", "_"},
        {PhysicalKey::Quote, "S", "\""},
        {PhysicalKey::Semicolon, "L", ";"},
        {PhysicalKey::Slash, "S", "?"},
        {PhysicalKey::Backquote, "S", "~"},
        {PhysicalKey::BracketLeft, "C", "\x1b"},
        {PhysicalKey::Enter, "", "\r"},
        {PhysicalKey::NumpadEnter, "", "\r"},
        {PhysicalKey::Enter, "C", "\n"},
        {PhysicalKey::Escape, "", "\x1b"},
        {PhysicalKey::Backspace, "", "\b"},
        {PhysicalKey::Tab, "", "\t"},
        {PhysicalKey::Tab, "S", two(15)},
        {PhysicalKey::Space, "S", " "},
        {PhysicalKey::ArrowUp, "", two(72)},
        {PhysicalKey::ArrowDown, "S", two(80)},
        {PhysicalKey::ArrowLeft, "N", two(75)},
        {PhysicalKey::ArrowRight, "", two(77)},
        {PhysicalKey::Home, "", two(71)},
        {PhysicalKey::End, "", two(79)},
        {PhysicalKey::PageUp, "", two(73)},
        {PhysicalKey::PageDown, "", two(81)},
        {PhysicalKey::Insert, "", two(82)},
        {PhysicalKey::Delete, "", two(83)},
        {PhysicalKey::ArrowRight, "C", two(116)},
        {PhysicalKey::Numpad7, "", two(71)},
        {PhysicalKey::Numpad3, "", two(81)},
        {PhysicalKey::Numpad6, "", two(77)},
        {PhysicalKey::Numpad0, "", two(82)},
        {PhysicalKey::NumpadDecimal, "", two(83)},
        {PhysicalKey::Numpad5, "", ""},
        {PhysicalKey::Numpad7, "N", "7"},
        {PhysicalKey::Numpad5, "N", "5"},
        {PhysicalKey::NumpadDecimal, "N", "."},
        {PhysicalKey::Numpad8, "NS", two(72)},
        {PhysicalKey::Numpad8, "S", "8"},
        {PhysicalKey::NumpadAdd, "", "+"},
        {PhysicalKey::F1, "", two(59)},
        {PhysicalKey::F10, "", two(68)},
        {PhysicalKey::F1, "S", two(84)},
        {PhysicalKey::F11, "", ""},
        {PhysicalKey::F12, "", ""},
        {PhysicalKey::ShiftLeft, "S", ""},
        {PhysicalKey::ScrollLock, "", ""},
        {PhysicalKey::Unknown, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bios_key_string(c.key, mods(c.modifiers)), c.expected)
            << "key " << static_cast<int>(c.key) << " modifiers '" << c.modifiers << "'";
    }
}

// Every key the page knows by its KeyboardEvent.code name, row by row as a US PC keyboard has them.
struct CodeName {
    // Matched whole and with its case, as the refused names at the end of the test show.
    const char* code;
    PhysicalKey key;
};
// A key added to PhysicalKey needs a row here too, or the counts in the test below no longer
// agree. The order of the rows does not matter to the test.
constexpr CodeName kKeyboard[] = {
    {"Escape", PhysicalKey::Escape},
    {"F1", PhysicalKey::F1},
    {"F2", PhysicalKey::F2},
    {"F3", PhysicalKey::F3},
    {"F4", PhysicalKey::F4},
    {"F5", PhysicalKey::F5},
    {"F6", PhysicalKey::F6},
    {"F7", PhysicalKey::F7},
    {"F8", PhysicalKey::F8},
    {"F9", PhysicalKey::F9},
    {"F10", PhysicalKey::F10},
    {"F11", PhysicalKey::F11},
    {"F12", PhysicalKey::F12},
    {"ScrollLock", PhysicalKey::ScrollLock},
    {"Backquote", PhysicalKey::Backquote},
    {"Digit1", PhysicalKey::Digit1},
    {"Digit2", PhysicalKey::Digit2},
    {"Digit3", PhysicalKey::Digit3},
    {"Digit4", PhysicalKey::Digit4},
    {"Digit5", PhysicalKey::Digit5},
    {"Digit6", PhysicalKey::Digit6},
    {"Digit7", PhysicalKey::Digit7},
    {"Digit8", PhysicalKey::Digit8},
    {"Digit9", PhysicalKey::Digit9},
    {"Digit0", PhysicalKey::Digit0},
    {"Minus", PhysicalKey::Minus},
    {"Equal", PhysicalKey::Equal},
    {"Backspace", PhysicalKey::Backspace},
    {"Insert", PhysicalKey::Insert},
    {"Home", PhysicalKey::Home},
    {"PageUp", PhysicalKey::PageUp},
    {"NumLock", PhysicalKey::NumLock},
    {"NumpadDivide", PhysicalKey::NumpadDivide},
    {"NumpadMultiply", PhysicalKey::NumpadMultiply},
    {"NumpadSubtract", PhysicalKey::NumpadSubtract},
    {"Tab", PhysicalKey::Tab},
    {"KeyQ", PhysicalKey::KeyQ},
    {"KeyW", PhysicalKey::KeyW},
    {"KeyE", PhysicalKey::KeyE},
    {"KeyR", PhysicalKey::KeyR},
    {"KeyT", PhysicalKey::KeyT},
    {"KeyY", PhysicalKey::KeyY},
    {"KeyU", PhysicalKey::KeyU},
    {"KeyI", PhysicalKey::KeyI},
    {"KeyO", PhysicalKey::KeyO},
    {"KeyP", PhysicalKey::KeyP},
    {"BracketLeft", PhysicalKey::BracketLeft},
    {"BracketRight", PhysicalKey::BracketRight},
    {"Backslash", PhysicalKey::Backslash},
    {"Delete", PhysicalKey::Delete},
    {"End", PhysicalKey::End},
    {"PageDown", PhysicalKey::PageDown},
    {"Numpad7", PhysicalKey::Numpad7},
    {"Numpad8", PhysicalKey::Numpad8},
    {"Numpad9", PhysicalKey::Numpad9},
    {"NumpadAdd", PhysicalKey::NumpadAdd},
    {"CapsLock", PhysicalKey::CapsLock},
    {"KeyA", PhysicalKey::KeyA},
    {"KeyS", PhysicalKey::KeyS},
    {"KeyD", PhysicalKey::KeyD},
    {"KeyF", PhysicalKey::KeyF},
    {"KeyG", PhysicalKey::KeyG},
    {"KeyH", PhysicalKey::KeyH},
    {"KeyJ", PhysicalKey::KeyJ},
    {"KeyK", PhysicalKey::KeyK},
    {"KeyL", PhysicalKey::KeyL},
    {"Semicolon", PhysicalKey::Semicolon},
    {"Quote", PhysicalKey::Quote},
    {"Enter", PhysicalKey::Enter},
    {"Numpad4", PhysicalKey::Numpad4},
    {"Numpad5", PhysicalKey::Numpad5},
    {"Numpad6", PhysicalKey::Numpad6},
    {"ShiftLeft", PhysicalKey::ShiftLeft},
    {"IntlBackslash", PhysicalKey::IntlBackslash},
    {"KeyZ", PhysicalKey::KeyZ},
    {"KeyX", PhysicalKey::KeyX},
    {"KeyC", PhysicalKey::KeyC},
    {"KeyV", PhysicalKey::KeyV},
    {"KeyB", PhysicalKey::KeyB},
    {"KeyN", PhysicalKey::KeyN},
    {"KeyM", PhysicalKey::KeyM},
    {"Comma", PhysicalKey::Comma},
    {"Period", PhysicalKey::Period},
    {"Slash", PhysicalKey::Slash},
    {"ShiftRight", PhysicalKey::ShiftRight},
    {"ArrowUp", PhysicalKey::ArrowUp},
    {"Numpad1", PhysicalKey::Numpad1},
    {"Numpad2", PhysicalKey::Numpad2},
    {"Numpad3", PhysicalKey::Numpad3},
    {"NumpadEnter", PhysicalKey::NumpadEnter},
    {"ControlLeft", PhysicalKey::ControlLeft},
    {"MetaLeft", PhysicalKey::MetaLeft},
    {"AltLeft", PhysicalKey::AltLeft},
    {"Space", PhysicalKey::Space},
    {"AltRight", PhysicalKey::AltRight},
    {"MetaRight", PhysicalKey::MetaRight},
    {"ControlRight", PhysicalKey::ControlRight},
    {"ArrowLeft", PhysicalKey::ArrowLeft},
    {"ArrowDown", PhysicalKey::ArrowDown},
    {"ArrowRight", PhysicalKey::ArrowRight},
    {"Numpad0", PhysicalKey::Numpad0},
    {"NumpadDecimal", PhysicalKey::NumpadDecimal},
};

TEST(PhysicalKeyFromCode, NamesEveryKeyAndNothingElse) {
    // A set keeps one copy of each key, so a key listed twice leaves it smaller than the table.
    std::set<PhysicalKey> keys;
    for (const CodeName& c : kKeyboard) {
        // Compared as integers, so that a failure shows the two key numbers beside the name.
        EXPECT_EQ(static_cast<int>(physical_key_from_code(c.code)), static_cast<int>(c.key)) << c.code;
        keys.insert(c.key);
    }
    // Every key but Unknown is in the table once.
    EXPECT_EQ(keys.size(), std::size(kKeyboard));
    // Relies on Unknown being 0, the keys following it without gaps and MetaRight being the last
    // of them: its value is then the number of real keys, 102 for the 102 rows above. A key placed
    // after MetaRight in the enum would have to take its place here.
    EXPECT_EQ(keys.size(), static_cast<size_t>(PhysicalKey::MetaRight));
    // The counts alone would not notice a row for Unknown standing in for a forgotten key, since
    // the total would stay the same.
    EXPECT_EQ(keys.count(PhysicalKey::Unknown), 0u);
    // Near misses and real names without a key here: wrong case, the bare beginning of the pad's
    // names, a trailing space, and keys such as Pause that browsers do report. A lookup that
    // matched by prefix or ignored case would fail on these.
    for (const char* other : {"", "keya", "Numpad", "Pause", "PrintScreen", "ContextMenu", "KeyA "})
        EXPECT_EQ(physical_key_from_code(other), PhysicalKey::Unknown) << other;
}

}  // namespace
}  // namespace karven
