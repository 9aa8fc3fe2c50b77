// Keys by their physical position on a US PC keyboard, and the key string that the keyboard BIOS
// gives for a press of one. The window and web hosts map their own key codes to PhysicalKey
// (the names follow the positions, as the web's KeyboardEvent.code names them), so a key gives
// the same result whatever layout the desktop uses.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace karven {

// clang-format off
enum class PhysicalKey : uint8_t {
    Unknown,
    KeyA, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
    KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Backquote, Minus, Equal, BracketLeft, BracketRight, Backslash, Semicolon, Quote,
    Comma, Period, Slash, IntlBackslash,
    Enter, Escape, Backspace, Tab, Space,
    ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Home, End, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    NumpadDecimal, NumpadEnter, NumpadAdd, NumpadSubtract, NumpadMultiply, NumpadDivide,
    ScrollLock, NumLock, CapsLock,
    ShiftLeft, ShiftRight, ControlLeft, ControlRight, AltLeft, AltRight, MetaLeft, MetaRight,
};
// clang-format on

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool caps_lock = false;
    bool num_lock = false;
};

// The key string of one press: one byte, or 0 and the scan code for a key without a character;
// "" for keys that give none (modifiers, locks, F11 and F12, which the hosts keep for
// themselves).
std::string bios_key_string(PhysicalKey key, KeyModifiers modifiers);

// The keys that scripts write by name, in the order that help texts list them; each gives the
// key string of a press without modifiers.
struct NamedKey {
    std::string_view name;
    PhysicalKey key;
};

// clang-format off
inline constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"Enter", PhysicalKey::Enter},     {"Esc", PhysicalKey::Escape},      {"Space", PhysicalKey::Space},
    {"Backspace", PhysicalKey::Backspace}, {"Tab", PhysicalKey::Tab},     {"Up", PhysicalKey::ArrowUp},
    {"Down", PhysicalKey::ArrowDown},  {"Left", PhysicalKey::ArrowLeft},  {"Right", PhysicalKey::ArrowRight},
    {"Home", PhysicalKey::Home},       {"End", PhysicalKey::End},         {"PgUp", PhysicalKey::PageUp},
    {"PgDn", PhysicalKey::PageDown},   {"Ins", PhysicalKey::Insert},      {"Del", PhysicalKey::Delete},
    {"F1", PhysicalKey::F1},           {"F2", PhysicalKey::F2},           {"F3", PhysicalKey::F3},
    {"F4", PhysicalKey::F4},           {"F5", PhysicalKey::F5},           {"F6", PhysicalKey::F6},
    {"F7", PhysicalKey::F7},           {"F8", PhysicalKey::F8},           {"F9", PhysicalKey::F9},
    {"F10", PhysicalKey::F10},
}};
// clang-format on

// The key of a KeyboardEvent.code name ("KeyA", "ArrowUp", "Numpad7"), Unknown for others.
PhysicalKey physical_key_from_code(std::string_view code);

}  // namespace karven
