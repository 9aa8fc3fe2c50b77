/*
 * Checks the two translations from SDL's keyboard to the program's own: physical_key for scancodes
 * and key_modifiers for the modifier bits. Both are called with plain numbers, so no window or key
 * press is needed. Sample pairs pin down single keys, and a walk over the whole scancode range
 * catches keys left out or mapped twice.
 */
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace karven::sdl {
namespace {

using K = PhysicalKey;

TEST(SdlKeys, ScancodesGiveTheKeyAtTheirPosition) {
    struct Case {
        SDL_Scancode scancode;
        PhysicalKey key;
    };
    // A scancode names a position, not a letter: on a French keyboard SDL_SCANCODE_Q is the key
    // that types A, and it still gives KeyQ. The last two values lie just outside SDL's range and
    // must give Unknown too.
    const std::vector<Case> cases = {
        {SDL_SCANCODE_A, K::KeyA},
        {SDL_SCANCODE_Q, K::KeyQ},
        {SDL_SCANCODE_Z, K::KeyZ},
        {SDL_SCANCODE_1, K::Digit1},
        {SDL_SCANCODE_9, K::Digit9},
        {SDL_SCANCODE_0, K::Digit0},
        {SDL_SCANCODE_F1, K::F1},
        {SDL_SCANCODE_F12, K::F12},
        {SDL_SCANCODE_KP_1, K::Numpad1},
        {SDL_SCANCODE_KP_9, K::Numpad9},
        {SDL_SCANCODE_KP_0, K::Numpad0},
        {SDL_SCANCODE_KP_PERIOD, K::NumpadDecimal},
        {SDL_SCANCODE_KP_ENTER, K::NumpadEnter},
        {SDL_SCANCODE_GRAVE, K::Backquote},
        {SDL_SCANCODE_APOSTROPHE, K::Quote},
        {SDL_SCANCODE_NONUSHASH, K::Backslash},  // the key left of Enter on ISO keyboards
        {SDL_SCANCODE_NONUSBACKSLASH, K::IntlBackslash},
        {SDL_SCANCODE_RETURN2, K::Enter},
        {SDL_SCANCODE_NUMLOCKCLEAR, K::NumLock},
        {SDL_SCANCODE_SCROLLLOCK, K::ScrollLock},
        {SDL_SCANCODE_RALT, K::AltRight},
        {SDL_SCANCODE_RGUI, K::MetaRight},
        {SDL_SCANCODE_UNKNOWN, K::Unknown},
        {SDL_SCANCODE_F13, K::Unknown},
        {SDL_SCANCODE_APPLICATION, K::Unknown},
        {SDL_SCANCODE_KP_EQUALS, K::Unknown},
        {static_cast<SDL_Scancode>(SDL_NUM_SCANCODES), K::Unknown},
        {static_cast<SDL_Scancode>(-1), K::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(physical_key(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}

TEST(SdlKeys, EveryKeyHasAScancodeAndOnlyIsoKeysShareOne) {
    std::map<PhysicalKey, std::vector<int>> scancodes;
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const PhysicalKey key = physical_key(static_cast<SDL_Scancode>(s));
        // Unknown is left out because many scancodes may share it.
        if (key != K::Unknown) scancodes[key].push_back(s);
    }
    // The walk relies on the enum values from KeyA to MetaRight having no gap: a number without a
    // key would find no scancode and fail.
    for (int k = static_cast<int>(K::KeyA); k <= static_cast<int>(K::MetaRight); ++k) {
        const auto key = static_cast<PhysicalKey>(k);
        // NONUSHASH is one of the two scancodes for Backslash, and RETURN2 one of the two for
        // Enter. For a key that no scancode gives, the [] below makes an empty list, so the size
        // is 0 and the check fails.
        const size_t expected = key == K::Backslash || key == K::Enter ? 2 : 1;
        EXPECT_EQ(scancodes[key].size(), expected) << "key " << k;
    }
}

TEST(SdlKeys, ModifierStateGivesShiftCtrlAltAndTheLocks) {
    struct Case {
        Uint16 mod;
        KeyModifiers expected;
    };
    // Left and right keys give the same flag. The GUI keys and Scroll Lock have no field here, so
    // they must leave the others false.
    const std::vector<Case> cases = {
        {KMOD_NONE, {}},
        {KMOD_LSHIFT, {.shift = true}},
        {KMOD_RSHIFT, {.shift = true}},
        {KMOD_LCTRL, {.ctrl = true}},
        {KMOD_RCTRL, {.ctrl = true}},
        {KMOD_LALT, {.alt = true}},
        {KMOD_RALT, {.alt = true}},
        {KMOD_MODE, {.alt = true}},  // AltGr
        {KMOD_CAPS, {.caps_lock = true}},
        {KMOD_NUM, {.num_lock = true}},
        {KMOD_LGUI | KMOD_RGUI | KMOD_SCROLL, {}},
        {KMOD_RSHIFT | KMOD_LCTRL | KMOD_CAPS | KMOD_NUM,
         {.shift = true, .ctrl = true, .caps_lock = true, .num_lock = true}},
    };
    for (const Case& c : cases) {
        const KeyModifiers m = key_modifiers(c.mod);
        EXPECT_EQ(m.shift, c.expected.shift) << std::hex << c.mod;
        EXPECT_EQ(m.ctrl, c.expected.ctrl) << std::hex << c.mod;
        EXPECT_EQ(m.alt, c.expected.alt) << std::hex << c.mod;
        EXPECT_EQ(m.caps_lock, c.expected.caps_lock) << std::hex << c.mod;
        EXPECT_EQ(m.num_lock, c.expected.num_lock) << std::hex << c.mod;
    }
}

}  // namespace
}  // namespace karven::sdl
