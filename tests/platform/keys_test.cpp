/*
 * Checks how a physical key and the modifiers held with it become the string a PC keyboard would
 * give, and how key names become key values. The first test runs a table of keys through the
 * translation, with two small helpers that build the modifiers and the two-byte answers. An
 * ordinary key gives one byte, a special key gives a zero byte and a scan code, and a key without
 * a meaning gives an empty string.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace karven {
namespace {

// Letters may stand in any order, and a letter that is absent leaves its modifier off, so "" means
// no modifiers and "NS" is Num Lock with Shift.
KeyModifiers mods(const std::string& which) {
    KeyModifiers m;
    m.shift = which.find('S') != std::string::npos;
    m.ctrl = which.find('C') != std::string::npos;
    m.alt = which.find('A') != std::string::npos;
    m.caps_lock = which.find('L') != std::string::npos;
    m.num_lock = which.find('N') != std::string::npos;
    return m;
}

// The braces make a string of exactly two bytes. A C string would end at the leading zero. Scan
// codes above 127 keep their bits in the cast, so 128 is stored as byte 0x80.
std::string two(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

struct Case {
    PhysicalKey key;
    const char* modifiers;  // S shift, C ctrl, A alt, L Caps Lock, N Num Lock
    std::string expected;
};

// Caps Lock changes letters but not digits or punctuation, and Shift cancels it: "SL" gives 'a'.
// Ctrl turns letters into 1 to 26, so Z gives 0x1A. On the number pad, Shift reverses Num Lock: 8
// with "N" and "S" together is cursor up, while with "S" alone it is the digit.
TEST(BiosKeyString, GivesWhatAPcKeyboardGives) {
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
        // The key is printed as a number because the test has no text for it; the modifiers tell
        // apart rows of the same key.
        EXPECT_EQ(bios_key_string(c.key, mods(c.modifiers)), c.expected)
            << "key " << static_cast<int>(c.key) << " modifiers '" << c.modifiers << "'";
    }
}

TEST(PhysicalKeyFromCode, NamesEveryKeyAndNothingElse) {
    EXPECT_EQ(physical_key_from_code("KeyA"), PhysicalKey::KeyA);
    EXPECT_EQ(physical_key_from_code("Digit7"), PhysicalKey::Digit7);
    EXPECT_EQ(physical_key_from_code("ArrowUp"), PhysicalKey::ArrowUp);
    EXPECT_EQ(physical_key_from_code("Numpad7"), PhysicalKey::Numpad7);
    EXPECT_EQ(physical_key_from_code("IntlBackslash"), PhysicalKey::IntlBackslash);
    EXPECT_EQ(physical_key_from_code("MetaRight"), PhysicalKey::MetaRight);
    EXPECT_EQ(physical_key_from_code(""), PhysicalKey::Unknown);
    // Names are matched with their exact case.
    EXPECT_EQ(physical_key_from_code("keya"), PhysicalKey::Unknown);
    // The start of a valid name is not enough; the whole name must match.
    EXPECT_EQ(physical_key_from_code("Numpad"), PhysicalKey::Unknown);
}

}  // namespace
}  // namespace karven
