/*
 * Checks conversion between single-byte text in code page 866 and UTF-8, in both directions,
 * against a table of 256 characters indexed by code. The first test encodes each table entry with
 * a small UTF-8 encoder of its own, so the expected text doesn't come from the converter under
 * test, then converts code to text and text back to code. The second test feeds text that has no
 * code or is malformed and expects an empty result with an exact message. No state is shared
 * between the tests beyond the constant table.
 */
#include "platform/cp866.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace karven {
namespace {

// The character of every code of the code page, the PC pictures at 1-31 and 127 included.
constexpr std::array<char32_t, 256> kCodePage = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 32-39
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 40-47
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 48-55
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 56-63
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 64-71
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 72-79
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 80-87
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 88-95
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 96-103
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104-111
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112-119
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120-127
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 128-135
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 136-143
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 144-151
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 152-159
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // 160-167
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // 168-175
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176-183
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184-191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192-199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200-207
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208-215
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216-223
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // 224-231
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // 232-239
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // 240-247
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // 248-255
};

// Encodes one character as one, two or three bytes. Three are enough because the largest value in
// the table is 0x266B; a character from 0x10000 up would need a fourth byte. For example 0x0416
// takes the middle branch and gives 0xD0 0x96, while 0x2116 takes the last one and gives 0xE2 0x84
// 0x96.
std::string utf8(char32_t u) {
    std::string s;
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
    return s;
}

// Converting back succeeds for all 256 codes only if no character stands twice in the table, since
// a repeated one could return just one of its codes.
TEST(Cp866, EveryCodeAndItsCharacterConvertBothWays) {
    std::string all_codes;
    std::string all_characters;
    for (int code = 0; code < 256; ++code) {
        // The count-and-character constructor keeps code 0 as a real byte. Built from a C string,
        // that case would be empty text and would test nothing.
        const std::string byte(1, static_cast<char>(code));
        const std::string character = utf8(kCodePage[static_cast<size_t>(code)]);
        EXPECT_EQ(utf8_from_cp866(byte), character) << "code " << code;
        // Starts with text in it, so the check below proves that a successful conversion clears
        // the message and doesn't merely leave it alone.
        std::string error = "left over";
        EXPECT_EQ(cp866_from_utf8(character, &error), byte) << "code " << code;
        EXPECT_EQ(error, "") << "code " << code;
        all_codes += byte;
        all_characters += character;
    }
    // The joined strings mix characters of one, two and three bytes, so a converter that advances
    // by the wrong length after a character fails here even if it handles single characters.
    EXPECT_EQ(utf8_from_cp866(all_codes), all_characters);
    EXPECT_EQ(cp866_from_utf8(all_characters), all_codes);
}

// Positions in the messages count characters from 1, not bytes. In the second case two letters of
// two bytes and a blank come first, so the refused character starts at byte 6 but is reported at
// position 4.
TEST(Cp866, TextItCannotConvertIsRefusedByCharacterAndPosition) {
    struct Case {
        std::string utf8;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"A\u20AC", "character U+20AC '\u20AC' at position 2 is not in code page 866"},
        {"\u0401\u0436 \U0001F600", "character U+1F600 '\U0001F600' at position 4 is not in code page 866"},
        {"\u00E9", "character U+00E9 '\u00E9' at position 1 is not in code page 866"},
        {"\x80", "malformed UTF-8 at character 1"},                  // a continuation byte first
        {"ab\xE2\x82", "malformed UTF-8 at character 3"},            // cut short at the end
        {"\xD0x", "malformed UTF-8 at character 1"},                 // a lead byte without its follower
        {"\xC0\xAF", "malformed UTF-8 at character 1"},              // '/' in two bytes
        {"\xE0\x80\xAF", "malformed UTF-8 at character 1"},          // '/' in three bytes
        {"z\xED\xA0\x80", "malformed UTF-8 at character 2"},         // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", "malformed UTF-8 at character 1"},      // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", "malformed UTF-8 at character 1"},  // five bytes
        {"\xFF", "malformed UTF-8 at character 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        // One bad character makes the whole result empty: the convertible letters before it, such
        // as the 'A' of the first case, are not returned.
        EXPECT_EQ(cp866_from_utf8(c.utf8, &error), "") << c.error;
        EXPECT_EQ(error, c.error);
        // The message pointer may be left out, and the text is refused in the same way.
        EXPECT_EQ(cp866_from_utf8(c.utf8), "") << "without a place for the message: " << c.error;
    }
}

}  // namespace
}  // namespace karven
