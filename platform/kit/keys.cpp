#include "platform/kit/keys.h"

#include <array>
#include <cstddef>

namespace karven {
namespace {

// One entry of a key's table: a byte 0-255, kNone for no key string, or ext(n) for 0 and n.
constexpr int kNone = -1;
constexpr int ext(int scan) { return 256 + scan; }

// What the keyboard BIOS gives for a key alone, with Shift, with Ctrl and with Alt (Alt wins
// over Ctrl, Ctrl over Shift). Combinations that only the enhanced services report are left
// out: the program reads keys through the original ones, which drop them.
struct KeyCodes {
    int normal = kNone;
    int shift = kNone;
    int ctrl = kNone;
    int alt = kNone;
};

constexpr size_t kKeyCount = static_cast<size_t>(PhysicalKey::MetaRight) + 1;

constexpr size_t index(PhysicalKey key) { return static_cast<size_t>(key); }

// Scan codes of the letter keys, A to Z.
constexpr std::array<int, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct Tables {
    std::array<KeyCodes, kKeyCount> keys{};
    // The numeric keypad's keys as Num Lock off makes them (cursor keys), and as digits.
    std::array<KeyCodes, kKeyCount> keypad_digits{};
};

constexpr Tables make_tables() {
    Tables t;
    auto set = [&t](PhysicalKey key, int normal, int shift, int ctrl, int alt) {
        t.keys[index(key)] = KeyCodes{normal, shift, ctrl, alt};
    };
    for (int i = 0; i < 26; ++i) {
        const auto key = static_cast<PhysicalKey>(index(PhysicalKey::KeyA) + i);
        set(key, 'a' + i, 'A' + i, 1 + i, ext(kLetterScan[i]));
    }
    // Digit row 1..9, 0: scan codes 2..11, Alt gives 120..129.
    constexpr std::array<char, 10> kShiftedDigits = {')', '!', '@', '#', '$', '%', '^', '&', '*', '('};
    for (int d = 0; d < 10; ++d) {
        const auto key = static_cast<PhysicalKey>(index(PhysicalKey::Digit0) + d);
        const int alt = d == 0 ? ext(129) : ext(119 + d);
        const int ctrl = d == 2 ? ext(3) : d == 6 ? 30 : kNone;
        set(key, '0' + d, kShiftedDigits[d], ctrl, alt);
    }
    set(PhysicalKey::Minus, '-', '_', 31, ext(130));
    set(PhysicalKey::Equal, '=', '+', kNone, ext(131));
    set(PhysicalKey::Backquote, '`', '~', kNone, kNone);
    set(PhysicalKey::BracketLeft, '[', '{', 27, kNone);
    set(PhysicalKey::BracketRight, ']', '}', 29, kNone);
    set(PhysicalKey::Backslash, '\\', '|', 28, kNone);
    set(PhysicalKey::IntlBackslash, '\\', '|', 28, kNone);
    set(PhysicalKey::Semicolon, ';', ':', kNone, kNone);
    set(PhysicalKey::Quote, '\'', '"', kNone, kNone);
    set(PhysicalKey::Comma, ',', '<', kNone, kNone);
    set(PhysicalKey::Period, '.', '>', kNone, kNone);
    set(PhysicalKey::Slash, '/', '?', kNone, kNone);
    set(PhysicalKey::Enter, 13, 13, 10, kNone);
    set(PhysicalKey::NumpadEnter, 13, 13, 10, kNone);
    set(PhysicalKey::Escape, 27, 27, 27, kNone);
    set(PhysicalKey::Backspace, 8, 8, 127, kNone);
    set(PhysicalKey::Tab, 9, ext(15), kNone, kNone);
    set(PhysicalKey::Space, 32, 32, 32, 32);
    set(PhysicalKey::NumpadAdd, '+', '+', kNone, kNone);
    set(PhysicalKey::NumpadSubtract, '-', '-', kNone, kNone);
    set(PhysicalKey::NumpadMultiply, '*', '*', kNone, kNone);
    set(PhysicalKey::NumpadDivide, '/', '/', kNone, kNone);
    for (int f = 0; f < 10; ++f) {
        const auto key = static_cast<PhysicalKey>(index(PhysicalKey::F1) + f);
        set(key, ext(59 + f), ext(84 + f), ext(94 + f), ext(104 + f));
    }

    // The grey cursor keys, and the keypad keys with Num Lock off: 0 and the scan code, Ctrl
    // giving its own codes where the keyboard has them.
    struct Nav {
        PhysicalKey grey;
        PhysicalKey pad;
        int scan;
        int ctrl;
        char digit;
    };
    constexpr std::array<Nav, 10> kNavigation = {{
        {PhysicalKey::Home, PhysicalKey::Numpad7, 71, ext(119), '7'},
        {PhysicalKey::ArrowUp, PhysicalKey::Numpad8, 72, kNone, '8'},
        {PhysicalKey::PageUp, PhysicalKey::Numpad9, 73, ext(132), '9'},
        {PhysicalKey::ArrowLeft, PhysicalKey::Numpad4, 75, ext(115), '4'},
        {PhysicalKey::ArrowRight, PhysicalKey::Numpad6, 77, ext(116), '6'},
        {PhysicalKey::End, PhysicalKey::Numpad1, 79, ext(117), '1'},
        {PhysicalKey::ArrowDown, PhysicalKey::Numpad2, 80, kNone, '2'},
        {PhysicalKey::PageDown, PhysicalKey::Numpad3, 81, ext(118), '3'},
        {PhysicalKey::Insert, PhysicalKey::Numpad0, 82, kNone, '0'},
        {PhysicalKey::Delete, PhysicalKey::NumpadDecimal, 83, kNone, '.'},
    }};
    for (const Nav& n : kNavigation) {
        set(n.grey, ext(n.scan), ext(n.scan), n.ctrl, kNone);
        set(n.pad, ext(n.scan), ext(n.scan), n.ctrl, kNone);
        t.keypad_digits[index(n.pad)] = KeyCodes{n.digit, n.digit, n.ctrl, kNone};
    }
    // Keypad 5 means nothing without Num Lock.
    t.keypad_digits[index(PhysicalKey::Numpad5)] = KeyCodes{'5', '5', kNone, kNone};
    return t;
}

constexpr Tables kTables = make_tables();

constexpr bool is_letter(PhysicalKey key) { return key >= PhysicalKey::KeyA && key <= PhysicalKey::KeyZ; }

constexpr bool is_keypad_digit(PhysicalKey key) {
    return (key >= PhysicalKey::Numpad0 && key <= PhysicalKey::Numpad9) || key == PhysicalKey::NumpadDecimal;
}

std::string key_string(int code) {
    if (code == kNone) return {};
    if (code >= 256) return std::string{'\0', static_cast<char>(code - 256)};
    return std::string(1, static_cast<char>(code));
}

// The names of the keys in the order of PhysicalKey.
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kCodeNames = {
    "", "KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG", "KeyH", "KeyI", "KeyJ", "KeyK",
    "KeyL", "KeyM", "KeyN", "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU", "KeyV",
    "KeyW", "KeyX", "KeyY", "KeyZ", "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5",
    "Digit6", "Digit7", "Digit8", "Digit9", "Backquote", "Minus", "Equal", "BracketLeft",
    "BracketRight", "Backslash", "Semicolon", "Quote", "Comma", "Period", "Slash",
    "IntlBackslash", "Enter", "Escape", "Backspace", "Tab", "Space", "ArrowUp", "ArrowDown",
    "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown", "Insert", "Delete", "F1",
    "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Numpad0", "Numpad1",
    "Numpad2", "Numpad3", "Numpad4", "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9",
    "NumpadDecimal", "NumpadEnter", "NumpadAdd", "NumpadSubtract", "NumpadMultiply",
    "NumpadDivide", "ScrollLock", "NumLock", "CapsLock", "ShiftLeft", "ShiftRight",
    "ControlLeft", "ControlRight", "AltLeft", "AltRight", "MetaLeft", "MetaRight",
};
// clang-format on

}  // namespace

std::string bios_key_string(PhysicalKey key, KeyModifiers modifiers) {
    const size_t i = index(key);
    if (i >= kKeyCount) return {};
    // Shift turns Num Lock's meaning round on the keypad, as it does on a PC.
    const bool digits = is_keypad_digit(key) && (modifiers.num_lock != modifiers.shift);
    const KeyCodes& codes = digits ? kTables.keypad_digits[i] : kTables.keys[i];
    if (modifiers.alt) return key_string(codes.alt);
    if (modifiers.ctrl) return key_string(codes.ctrl);
    if (digits) return key_string(codes.normal);
    bool shifted = modifiers.shift;
    if (is_letter(key) && modifiers.caps_lock) shifted = !shifted;
    return key_string(shifted ? codes.shift : codes.normal);
}

PhysicalKey physical_key_from_code(std::string_view code) {
    for (size_t i = 1; i < kKeyCount; ++i) {
        if (kCodeNames[i] == code) return static_cast<PhysicalKey>(i);
    }
    return PhysicalKey::Unknown;
}

}  // namespace karven
