/*
 * Translates SDL's scancodes and modifier bits into the program's own key and modifier types. Runs
 * of neighbouring scancodes are mapped by their distance from the first, the rest one by one in a
 * switch, and what neither covers becomes Unknown. Both functions depend on their argument alone,
 * so the lock state never changes which key is reported.
 */
#include "platform/sdl/sdl_keys.h"

namespace karven::sdl {

PhysicalKey physical_key(SDL_Scancode scancode) {
    using K = PhysicalKey;
    // The offset works only while PhysicalKey lists its letters in the same unbroken order as SDL:
    // SDL_SCANCODE_C is 2 past A and gives KeyA + 2. The digit, function key and keypad runs below
    // rest on the same rule.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<K>(static_cast<int>(K::KeyA) + (scancode - SDL_SCANCODE_A));
    }
    // SDL follows the keyboard's row and puts 0 after 9, so 0 is outside this run and has its own
    // case below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<K>(static_cast<int>(K::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    // F13 and above have scancodes elsewhere and end as Unknown.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<K>(static_cast<int>(K::F1) + (scancode - SDL_SCANCODE_F1));
    }
    // The keypad's 0 also comes after its 9 and is left to the switch. Num Lock makes no
    // difference here: a keypad key stays Numpad1 to Numpad9, and key_modifiers() tells the lock
    // state apart.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return static_cast<K>(static_cast<int>(K::Numpad1) + (scancode - SDL_SCANCODE_KP_1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0: return K::Digit0;
        case SDL_SCANCODE_GRAVE: return K::Backquote;
        case SDL_SCANCODE_MINUS: return K::Minus;
        case SDL_SCANCODE_EQUALS: return K::Equal;
        case SDL_SCANCODE_LEFTBRACKET: return K::BracketLeft;
        case SDL_SCANCODE_RIGHTBRACKET: return K::BracketRight;
        case SDL_SCANCODE_BACKSLASH: return K::Backslash;
        case SDL_SCANCODE_NONUSHASH: return K::Backslash;  // the same place on ISO keyboards
        case SDL_SCANCODE_SEMICOLON: return K::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return K::Quote;
        case SDL_SCANCODE_COMMA: return K::Comma;
        case SDL_SCANCODE_PERIOD: return K::Period;
        case SDL_SCANCODE_SLASH: return K::Slash;
        // The extra key of ISO keyboards, beside the left Shift, kept apart from Backslash.
        case SDL_SCANCODE_NONUSBACKSLASH: return K::IntlBackslash;
        case SDL_SCANCODE_RETURN: return K::Enter;
        // SDL has a second Return scancode, which counts as the main Enter; the keypad's Enter
        // stays a key of its own.
        case SDL_SCANCODE_RETURN2: return K::Enter;
        case SDL_SCANCODE_ESCAPE: return K::Escape;
        case SDL_SCANCODE_BACKSPACE: return K::Backspace;
        case SDL_SCANCODE_TAB: return K::Tab;
        case SDL_SCANCODE_SPACE: return K::Space;
        case SDL_SCANCODE_UP: return K::ArrowUp;
        case SDL_SCANCODE_DOWN: return K::ArrowDown;
        case SDL_SCANCODE_LEFT: return K::ArrowLeft;
        case SDL_SCANCODE_RIGHT: return K::ArrowRight;
        case SDL_SCANCODE_HOME: return K::Home;
        case SDL_SCANCODE_END: return K::End;
        case SDL_SCANCODE_PAGEUP: return K::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return K::PageDown;
        case SDL_SCANCODE_INSERT: return K::Insert;
        case SDL_SCANCODE_DELETE: return K::Delete;
        case SDL_SCANCODE_KP_0: return K::Numpad0;
        case SDL_SCANCODE_KP_PERIOD: return K::NumpadDecimal;
        case SDL_SCANCODE_KP_ENTER: return K::NumpadEnter;
        case SDL_SCANCODE_KP_PLUS: return K::NumpadAdd;
        case SDL_SCANCODE_KP_MINUS: return K::NumpadSubtract;
        case SDL_SCANCODE_KP_MULTIPLY: return K::NumpadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return K::NumpadDivide;
        case SDL_SCANCODE_SCROLLLOCK: return K::ScrollLock;
        case SDL_SCANCODE_NUMLOCKCLEAR: return K::NumLock;
        case SDL_SCANCODE_CAPSLOCK: return K::CapsLock;
        case SDL_SCANCODE_LSHIFT: return K::ShiftLeft;
        case SDL_SCANCODE_RSHIFT: return K::ShiftRight;
        case SDL_SCANCODE_LCTRL: return K::ControlLeft;
        case SDL_SCANCODE_RCTRL: return K::ControlRight;
        case SDL_SCANCODE_LALT: return K::AltLeft;
        case SDL_SCANCODE_RALT: return K::AltRight;
        case SDL_SCANCODE_LGUI: return K::MetaLeft;
        case SDL_SCANCODE_RGUI: return K::MetaRight;
        default: return K::Unknown;
    }
}

KeyModifiers key_modifiers(Uint16 mod) {
    KeyModifiers m;
    m.shift = (mod & KMOD_SHIFT) != 0;
    // KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each join a left and a right bit, so a nonzero result
    // means that either side, or both, is held.
    m.ctrl = (mod & KMOD_CTRL) != 0;
    // KMOD_MODE is SDL's bit for AltGr, which KMOD_ALT does not include.
    m.alt = (mod & (KMOD_ALT | KMOD_MODE)) != 0;
    m.caps_lock = (mod & KMOD_CAPS) != 0;
    m.num_lock = (mod & KMOD_NUM) != 0;
    return m;
}

}  // namespace karven::sdl
